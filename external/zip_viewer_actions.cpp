/*
 * Carries out the zip viewer's commands by starting outside programs from the viewer's frame and
 * moving a small state machine on at each program's end. Viewing runs the unarchiver hidden with
 * its output in the temporary file and sets kExtractingToView. When it ends, ProgramEnded opens
 * the file with the viewer chosen by extension, opens a nested viewer for a zip member, or runs an
 * exe member, then waits in kViewerRunning unless a nested viewer was opened. When that viewer
 * ends the temporary file becomes pending and is deleted before the next view. Extraction and
 * deletion set kExtractingOrDeleting, and program ends in kIdle parse the listing passes.
 */
#include "external/zip_viewer_actions.h"

#include "external/command_texts.h"
#include "external/message_window.h"

namespace {

constexpr ULONG kMessageBoxId = 508;
constexpr PCSZ kNoComment = "There is no comment for this zip file!";

void SetPointer(LONG pointer) {
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, pointer, FALSE));
}

// The launch of one program: by default shown, started as a child of the viewer and of the default
// program category; each caller overrides only what differs.
struct ViewerLaunch {
    PCSZ title = nullptr;
    std::string executable;
    std::string parameters;  // passed with the call; empty: from the record (none)
    ULONG windowFlags = SWP_SHOW;
    ULONG options = SAF_STARTCHILDAPP;
    ULONG category = PROG_DEFAULT;
};

// Every program of the viewer starts from a record of its own and tells the
// frame when it ends.
HAPP StartFromViewer(const ZipViewer& viewer, const ViewerLaunch& launch) {
    PROGDETAILS details{};
    details.Length = sizeof(details);
    details.progt.progc = launch.category;
    details.progt.fbVisible = SHE_VISIBLE;
    details.pszTitle = const_cast<PSZ>(launch.title);
    details.pszExecutable = const_cast<PSZ>(launch.executable.c_str());
    details.pszEnvironment = const_cast<PSZ>("\0");
    details.swpInitial.fl = launch.windowFlags;
    details.swpInitial.hwndInsertBehind = HWND_TOP;
    // With SAF_INSTALLEDCMDLINE no parameter string is passed, so a program started that way, as
    // RunMember's is, gets no arguments from here.
    PCSZ parameters = launch.options == SAF_INSTALLEDCMDLINE ? nullptr : launch.parameters.c_str();
    // The frame is named as the window to notify, so each program's end arrives there and leads to
    // ProgramEnded; the callers in this file do not keep the returned handle.
    return WinStartApp(viewer.frame, &details, parameters, nullptr, launch.options);
}

// Compared without case, so ".ZIP" and ".Zip" both count.
bool IsZipExtension(std::string_view extension) {
    return EqualIgnoringCase(extension, ".zip");
}

// A root destination is held as "D:"; given as "D:\." it names the root
// whatever the drive's current directory is.
std::string ExtractionTarget(const std::string& destination) {
    // Only a bare drive gets the suffix: "D:" becomes "D:\.", while "D:\WORK" is returned
    // unchanged.
    if (destination.size() == 2 && destination[1] == ':')
        return destination + "\\.";
    return destination;
}

// The nested viewer copies this viewer's setup, so its viewers, programs and destination are the
// same, and depth 1 makes it refuse zip members of its own. RunZipViewer returns only once the
// nested window has closed; the temporary archive it showed is then deleted, its windows destroyed
// and the focus given back to this viewer's container.
void OpenNestedViewer(ZipViewer& viewer, const std::string& archive) {
    ZipViewerSetup setup = viewer.setup;
    setup.title = "Zip Viewer";
    setup.archiveName = archive;
    setup.depth = 1;
    ZipViewer nested;
    RunZipViewer(nested, std::move(setup));
    DosDelete(archive.c_str());
    DestroyZipViewer(nested);
    WinSetFocus(HWND_DESKTOP, viewer.container);
}

void StartMemberViewer(ZipViewer& viewer, ULONG entry, const std::string& file) {
    // entry indexes the viewer table; ViewerCommandFor turns its program, the file and the command
    // shell into what is started, and hidden commands start hidden.
    std::string program = viewer.setup.viewers.Program(entry);
    ViewerCommand command = ViewerCommandFor(program, file, viewer.setup.commandShell);
    ViewerLaunch launch;
    launch.title = "Viewer";
    launch.executable = command.executable;
    launch.parameters = command.parameters;
    launch.windowFlags = command.hidden ? SWP_HIDE : SWP_ACTIVATE | SWP_SHOW;
    StartFromViewer(viewer, launch);
}

void RunMember(ZipViewer& viewer, const std::string& file) {
    ViewerLaunch launch;
    launch.title = "Viewer";
    // The extracted file itself is started, with no viewer in between.
    launch.executable = file;
    launch.options = SAF_INSTALLEDCMDLINE;
    StartFromViewer(viewer, launch);
}

// The member has been extracted to its temporary file: open it with the
// viewer its extension names.
void OpenExtractedMember(ZipViewer& viewer) {
    SetPointer(SPTR_WAIT);
    std::string file = TemporaryMemberFile(viewer);
    // The stored extension loses its dot here: ".TXT" is looked up as "TXT", and a member without
    // one is looked up as kNoExtension.
    std::string extension = viewer.memberExtension.empty() ? std::string(kNoExtension)
                                                           : viewer.memberExtension.substr(1);
    std::optional<ULONG> entry = FindViewerEntry(viewer.setup.viewers, extension);
    // A table entry for zip wins: a zip member opens a nested viewer only when no viewer is
    // configured for it.
    if (!entry && EqualIgnoringCase(extension, "zip")) {
        OpenNestedViewer(viewer, file);
        // The nested viewer has already ended and its file is gone, so nothing is waited for and
        // no temporary file is left pending.
        viewer.state = ViewerState::kIdle;
        SetPointer(SPTR_ARROW);
        return;
    }
    // An exe without an entry runs itself; any other extension without an entry falls back to
    // entry 0 of the table.
    if (!entry && EqualIgnoringCase(extension, "exe"))
        RunMember(viewer, file);
    else
        StartMemberViewer(viewer, entry.value_or(0), file);
    // The next program end is the viewer's own, which ProgramEnded turns into a pending temporary
    // file.
    viewer.state = ViewerState::kViewerRunning;
}

}  // namespace

// Examples: "docs/READ.ME" gives ".ME", "a.tar.gz" gives ".gz", "dir.x/file" gives "" because only
// the last component counts, and ".profile" gives "" because its only dot is leading.
std::string MemberExtension(std::string_view memberName) {
    size_t slash = memberName.find_last_of("/\\");
    std::string_view component =
        slash == std::string_view::npos ? memberName : memberName.substr(slash + 1);
    size_t dot = component.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return "";
    return std::string(component.substr(dot));
}

void DeletePendingTemporaryFile(ZipViewer& viewer) {
    // temporaryPending is set only once the viewer that used the file has ended, so a file a
    // running viewer holds is left alone.
    if (!viewer.temporaryPending)
        return;
    DosDelete(TemporaryMemberFile(viewer).c_str());
    viewer.temporaryPending = false;
}

void ViewMember(ZipViewer& viewer, const ZipRecord& record) {
    // The previous member's file goes before the unarchiver writes the new one.
    DeletePendingTemporaryFile(viewer);
    viewer.state = ViewerState::kExtractingToView;
    SetPointer(SPTR_WAIT);
    std::string extension = MemberExtension(record.nameRef);
    // A viewer at depth 1 is itself nested, so opening a zip member from it would make a third
    // level; it is refused before anything is extracted.
    if (IsZipExtension(extension) && viewer.setup.depth == 1) {
        WinMessageBox(HWND_DESKTOP, viewer.container, "Can't go deeper\n", "SORRY!", kMessageBoxId,
                      MB_CANCEL | MB_WARNING | MB_MOVEABLE);
        SetPointer(SPTR_ARROW);
        return;
    }
    // Kept for OpenExtractedMember, which runs after the unarchiver has ended and no longer has
    // the record.
    viewer.memberExtension = extension;
    ViewerLaunch launch;
    launch.title = "UnZip";
    launch.executable = viewer.setup.unarchiver;
    // With -p the unarchiver writes the member's bytes to standard output instead of creating a
    // file; it runs hidden since it shows nothing.
    launch.parameters = "-p " + Quoted(viewer.setup.archiveName) + " " + Quoted(record.nameRef);
    launch.windowFlags = SWP_HIDE;
    {
        // The block ends the redirection object right after the start, so it covers only the
        // unarchiver's start.
        StandardOutputToFile output(TemporaryMemberFile(viewer));
        // When the temporary file cannot be made the target of the output, nothing is started and
        // an error box shows.
        if (!output.redirected()) {
            ShowTemporaryFileError(viewer.frame);
            SetPointer(SPTR_ARROW);
            return;
        }
        StartFromViewer(viewer, launch);
    }
    // The unarchiver runs hidden, so the focus goes back to the list while it works.
    WinSetFocus(HWND_DESKTOP, viewer.container);
}

void ExtractMember(ZipViewer& viewer, const ZipRecord& record, ArchivedPath path) {
    viewer.state = ViewerState::kExtractingOrDeleting;
    ViewerLaunch launch;
    launch.title = "Unzip";
    launch.executable = viewer.setup.unarchiver;
    // The unarchiver is a text-mode program: visible, it shows in a window
    // of its own, where it can ask before it replaces a file.
    launch.category = PROG_WINDOWABLEVIO;
    // kDropped passes -j, so "dir/x.txt" is written as x.txt directly in the destination; without
    // it the member lands as dir\x.txt there. -d names the destination through ExtractionTarget.
    launch.parameters = path == ArchivedPath::kDropped ? "-j " : " ";
    launch.parameters += Quoted(viewer.setup.archiveName) + " " + Quoted(record.nameRef) + " -d " +
                         Quoted(ExtractionTarget(viewer.setup.destination));
    DosSetCurrentDir("\\");
    StartFromViewer(viewer, launch);
}

// The row goes at once, without waiting for the archiver's result; CMA_FREE releases the record,
// so the caller must not use record after this call.
void DeleteMember(ZipViewer& viewer, ZipRecord& record) {
    viewer.state = ViewerState::kExtractingOrDeleting;
    ViewerLaunch launch;
    launch.title = "Zip";
    launch.executable = viewer.setup.archiver;
    launch.category = PROG_WINDOWABLEVIO;
    launch.parameters = "-d " + Quoted(viewer.setup.archiveName) + " " + Quoted(record.nameRef);
    DosSetCurrentDir("\\");
    StartFromViewer(viewer, launch);
    // CM_REMOVERECORD takes an array of record pointers; this is an array of one.
    PRECORDCORE removed = &record.core;
    WinSendMsg(viewer.container, CM_REMOVERECORD, MPFROMP(&removed),
               MPFROM2SHORT(1, CMA_FREE | CMA_INVALIDATE));
}

void ShowArchiveComment(const ZipViewer& viewer) {
    // An archive without a comment shows the fixed kNoComment text instead of an empty window.
    const std::string& comment = viewer.listing->archiveComment;
    ShowMessageWindow(comment.empty() ? std::string(kNoComment) : comment, "Zip File Comment",
                      viewer.frame);
}

void ProgramEnded(ZipViewer& viewer) {
    // Each started program ends with one call here, and the state says which program it was.
    switch (viewer.state) {
        case ViewerState::kIdle: {
            ZipListing& listing = *viewer.listing;
            // In kIdle the program that ended produced a listing pass; its phase tells whether the
            // entry listing or the comment listing is parsed.
            if (listing.phase == ListingPass::kEntries) {
                // A bad listing leaves the viewer open and empty after its message.
                ParseEntryListing(listing);
            } else {
                ParseCommentListing(listing);
            }
            WinSetFocus(HWND_DESKTOP, viewer.container);
            SetPointer(SPTR_ARROW);
            break;
        }
        case ViewerState::kExtractingToView:
            OpenExtractedMember(viewer);
            break;
        case ViewerState::kViewerRunning:
            // The viewer has ended, so its temporary file is no longer in use and is deleted by
            // DeletePendingTemporaryFile, which ViewMember calls first.
            viewer.state = ViewerState::kIdle;
            viewer.temporaryPending = true;
            SetPointer(SPTR_ARROW);
            break;
        case ViewerState::kExtractingOrDeleting:
            // An extraction or deletion only needs the focus back; the row of a deleted member was
            // already removed.
            WinSetFocus(HWND_DESKTOP, viewer.container);
            viewer.state = ViewerState::kIdle;
            break;
    }
}
