// The dialog templates of the settings notebook and the small utility
// dialogs, and the product bitmap, registered once at start-up.
#pragma once

namespace resources {

inline constexpr unsigned kSettingsNotebookDialog = 1300;
inline constexpr unsigned kPathsPage = 1400;
inline constexpr unsigned kViewersPage = 1200;
inline constexpr unsigned kEditorPage = 1500;
inline constexpr unsigned kArchiverPage = 1600;
// User programs 1 to 8 in that order.
inline constexpr unsigned kUserPages[8] = {1700, 2000, 2100, 2200, 2001, 2002, 2003, 2004};
inline constexpr unsigned kRefreshPage = 2600;
inline constexpr unsigned kSearchPage = 2700;
inline constexpr unsigned kProductInformationDialog = 1900;
inline constexpr unsigned kProductBitmap = 1901;
inline constexpr unsigned kBookmarksDialog = 2400;
inline constexpr unsigned kVolumeLabelDialog = 2500;

// The control ids of one user program's page.
struct UserPageIds {
    unsigned path;
    unsigned parameters;
    unsigned directory;
    unsigned menuName;
};
inline constexpr UserPageIds kUserPageIds[8] = {
    {1701, 1702, 1705, 1713}, {1703, 1704, 1706, 1714}, {1707, 1708, 1709, 1715},
    {1710, 1711, 1712, 1716}, {1717, 1718, 1719, 1729}, {1720, 1721, 1722, 1730},
    {1723, 1724, 1725, 1731}, {1726, 1727, 1728, 1732},
};

void RegisterSettingsDialogs();
void RegisterUtilityDialogs();
void RegisterProductBitmap();

}  // namespace resources
