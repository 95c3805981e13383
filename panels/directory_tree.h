// DirectoryTree: the directories of a drive in a tree container, read lazily:
// the root level, and below it only the directories on the path that is open.
#pragma once

#include <os2.h>

#include <functional>
#include <string>

#include "panels/dir_record.h"
#include "panels/directory_search.h"

struct AppState;

// Which directory ShowPath opens when it is given no path.
enum class ShowPathMode : ULONG { kDestination = 0, kSource = 1 };

// Set by ShowPath just before it expands a record, so that the owner's
// CN_EXPANDTREE handler can tell it from a user's expansion; the handler
// clears it when done.  Shared by every tree and the main window.
bool ProgrammaticExpansion();
void ClearProgrammaticExpansion();

// No lock: each tree is used by one thread (the main tree by the main thread,
// a dialog's tree by the dialog's), and the container runs every request on
// its own thread.
class DirectoryTree {
  public:
    // Makes `drive` current and gives the container the tree view.  `state`
    // supplies the source and destination for ShowPath without a path.
    DirectoryTree(HWND container, ULONG drive, const AppState* state);
    // Removes all records, releasing them.
    ~DirectoryTree();
    DirectoryTree(const DirectoryTree&) = delete;
    DirectoryTree& operator=(const DirectoryTree&) = delete;

    // Empties the tree and makes `drive` current; the next FillLevel reads
    // the root level and scrolls to the top.
    void Reset(ULONG drive);
    // The next FillLevel reads the subdirectories of `record` under it.
    void SetParent(PRECORDCORE record);
    // Reads the directories (hidden ones too, system ones not) of the
    // current directory path under the current parent, then sorts the tree.
    void FillLevel();
    // Removes every child of `record` (and their children), releasing them.
    void RemoveChildren(PRECORDCORE record);

    // Rebuilds the tree from the root down to a directory (\A\B; "\" is the
    // root) and gives it the cursor.  Without a path, the source or the
    // destination directory of the program, by `mode`.
    void ShowPath(ULONG drive, ShowPathMode mode, PCSZ path = nullptr);

    // The owner calls these on CN_EXPANDTREE and CN_COLLAPSETREE.
    void AfterExpand(PRECORDCORE record);
    void CollapseDirectory(PRECORDCORE record);

    // The record that entering `record` acts on: it, or the first record
    // after it that carries the cursor; none for the in-use ".." record.
    DirRecord* DirectoryToEnter(PRECORDCORE record) const;

    HWND Container() const { return container_; }
    const TreeIcons& Icons() const { return icons_; }

  private:
    void AddBatch(const SearchBatch& batch);
    void ScrollTo(PRECORDCORE target);
    PRECORDCORE FindChild(PRECORDCORE parent, PCSZ path) const;

    CNRINFO containerInfo_{};
    HWND container_;
    const AppState* state_;
    DirectorySearch search_;
    DirRecord* parent_ = nullptr;
    CHAR directoryPath_[kPathBufferSize]{};
    TREEITEMDESC itemDescription_{};
    TreeIcons icons_{};
    bool firstFill_ = true;
};

// The main tree's side of entering a directory: the rest of the window
// follows the new source directory.
struct MainTreeLinks {
    AppState* state;  // source drive and path
    // Lists the new directory (drive-relative, "" for the root) of the
    // source drive in the file pane.
    std::function<void(const std::string& directory)> listDirectory;
    // Shows the new source path as the file pane's title.
    std::function<void(PCSZ sourcePath)> sourceChanged;
};

// Enter or double click on a record of the main tree: the directory becomes
// the source directory.
void EnterDirectory(DirectoryTree& tree, PRECORDCORE record, const MainTreeLinks& links);
// The same in the choose-destination dialog's tree: the tree opens the
// directory on the drop drive.
void EnterDirectory(DirectoryTree& dialogTree, PRECORDCORE record, ULONG dropDrive);
