// The main window's commands: every menu item, accelerator and tool bar
// button, with whether it runs while a copy or move holds BusyLock and the
// help panel of its item. The dispatch, the busy gate, help subtable 100 and
// the context menu all read this one table.
#pragma once

#include <os2.h>

#include <span>
#include <vector>

#include "hlp/help_tables.h"

struct AppState;

enum class WhileBusy { kRefused, kRuns };

// `arrivedId` is the id the command came with: a tool button's own id for a
// button, so that Unzip can tell button 110 from item 4305.
using CommandAction = void (*)(AppState& state, USHORT arrivedId);

struct MainCommand {
    USHORT menuId;      // the item of menu 1000; 0 for a tool button without one
    USHORT toolButton;  // 101 to 118; 0 when no button carries it
    WhileBusy whileBusy;
    CommandAction action;  // null: a known command that does nothing yet
    USHORT helpPanel;      // in help subtable 100; 0 for none
};

std::span<const MainCommand> MainCommands();

// The command of a menu item or tool button id; null for any other id.
const MainCommand* FindMainCommand(USHORT id);

// Help subtable 100: the submenus' panels and every command's.
std::vector<hlp::HelpSubitem> MainWindowHelpItems();
// Registers subtable 100 with the help manager, before the help instance is
// created.
void RegisterMainWindowHelp();
