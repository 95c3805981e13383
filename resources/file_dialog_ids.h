// Resource ids of the file operation dialogs and of their controls, shared by
// the templates and the dialog procedures.
#pragma once

namespace resources {

inline constexpr unsigned kCopyDialogId = 500;
inline constexpr unsigned kCopyOk = 501;
inline constexpr unsigned kCopyDestination = 502;
inline constexpr unsigned kCopyPattern = 503;
inline constexpr unsigned kCopyCancel = 504;
inline constexpr unsigned kCopyHelp = 505;
inline constexpr unsigned kCopyAccept = 506;
inline constexpr unsigned kCopyReplace = 507;

inline constexpr unsigned kDeleteDialogId = 600;
inline constexpr unsigned kDeleteList = 601;
inline constexpr unsigned kDeleteDelete = 602;
inline constexpr unsigned kDeleteCancel = 603;

inline constexpr unsigned kCreateDialogId = 700;
inline constexpr unsigned kCreateName = 701;
inline constexpr unsigned kCreateCancel = 702;
inline constexpr unsigned kCreateCreate = 703;
inline constexpr unsigned kCreateAccept = 704;

inline constexpr unsigned kRenameDialogId = 800;
inline constexpr unsigned kRenameNewName = 801;
inline constexpr unsigned kRenameAccept = 802;
inline constexpr unsigned kRenameOk = 803;
inline constexpr unsigned kRenameCancel = 804;
inline constexpr unsigned kRenameCurrentName = 805;

inline constexpr unsigned kMoveDialogId = 900;
inline constexpr unsigned kMoveListLabel = 901;
inline constexpr unsigned kMoveList = 902;
inline constexpr unsigned kMoveCancel = 903;
inline constexpr unsigned kMoveMove = 904;
inline constexpr unsigned kMoveOverwrite = 905;
inline constexpr unsigned kMoveDestination = 906;

inline constexpr unsigned kAttributesDialogId = 1100;
inline constexpr unsigned kAttributeReadOnly = 1101;
inline constexpr unsigned kAttributeHidden = 1102;
inline constexpr unsigned kAttributeSystem = 1103;
inline constexpr unsigned kAttributeArchive = 1104;
inline constexpr unsigned kAttributesList = 1105;
inline constexpr unsigned kAttributesMonth = 1106;
inline constexpr unsigned kAttributesDay = 1107;
inline constexpr unsigned kAttributesYear = 1108;
inline constexpr unsigned kAttributesHour = 1109;
inline constexpr unsigned kAttributesMinute = 1110;
inline constexpr unsigned kAttributesAmPm = 1111;
inline constexpr unsigned kAttributesChangeAttributes = 1112;
inline constexpr unsigned kAttributesChangeDateTime = 1113;
inline constexpr unsigned kAttributesChangeBoth = 1114;
inline constexpr unsigned kAttributesCancel = 1115;

inline constexpr unsigned kDestinationDialogId = 2300;
inline constexpr unsigned kDestinationCopy = 2301;
inline constexpr unsigned kDestinationTree = 2302;
inline constexpr unsigned kDestinationMove = 2303;
inline constexpr unsigned kDestinationHelp = 2304;
inline constexpr unsigned kDestinationCancel = 2305;
inline constexpr unsigned kDestinationOk = 2306;
inline constexpr unsigned kDestinationReplace = 2307;
inline constexpr unsigned kDestinationTarget = 2308;
inline constexpr unsigned kDestinationZip = 2309;
inline constexpr unsigned kDestinationUnzip = 2310;
inline constexpr unsigned kDestinationPattern = 2311;
inline constexpr unsigned kDestinationPatternLabel = 2312;
inline constexpr unsigned kDestinationAppend = 2313;

inline constexpr unsigned kAppendDialogId = 2800;
inline constexpr unsigned kAppendTarget = 2801;
inline constexpr unsigned kAppendHelp = 2802;
inline constexpr unsigned kAppendList = 2803;
inline constexpr unsigned kAppendDeleteSources = 2804;
inline constexpr unsigned kAppendCancel = 2805;
inline constexpr unsigned kAppendAppend = 2806;

// Static texts that no procedure addresses.
inline constexpr unsigned kUnaddressedStatic = 0xFFFF;

}  // namespace resources
