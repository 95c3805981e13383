// WinLoadFileIcon and WinFreeFileIcon: an icon per file type, made into a
// pointer through the pointer resource table.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "builtin_icons.h"
#include "dos/path_resolve.h"
#include "pm/pointers.h"
#include "theme_icon.h"

namespace {

// Resource ids of file type icons, above any id the program's resources use.
constexpr ULONG kFirstFileIconResource = 0x7F000000;
constexpr LONG kDefaultIconSize = 32;
const QString kDirectoryType = QStringLiteral("inode/directory");

// Guards the table; image work happens outside it only on first use of a type.
struct FileIconTable {
    std::mutex lock;
    std::map<QString, ULONG> resourceOfType;
    std::map<ULONG, HPOINTER> sharedIcon;  // by resource id
    std::set<HPOINTER> sharedHandles;
    ULONG nextResource = kFirstFileIconResource;
};

FileIconTable& Icons() {
    static FileIconTable table;
    return table;
}

int IconSize() {
    LONG size = WinQuerySysValue(HWND_DESKTOP, SV_CXICON);
    return size > 0 ? size : kDefaultIconSize;
}

QImage IconImageForType(const QString& mimeType) {
    int size = IconSize();
    QImage image = fileicon::ThemeIconImage(mimeType, size);
    if (!image.isNull())
        return image;
    return mimeType == kDirectoryType ? fileicon::BuiltinFolderImage(size)
                                      : fileicon::BuiltinFileImage(size);
}

bool RegisterImage(ULONG resource, const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    return pm::RegisterPointerResource(resource, reinterpret_cast<const unsigned char*>(png.data()),
                                       static_cast<size_t>(png.size()));
}

// The resource id of a type's icon, registered on first use; 0 on failure.
ULONG ResourceForType(const QString& mimeType) {
    FileIconTable& table = Icons();
    {
        std::lock_guard guard(table.lock);
        auto found = table.resourceOfType.find(mimeType);
        if (found != table.resourceOfType.end())
            return found->second;
    }
    QImage image = IconImageForType(mimeType);
    std::lock_guard guard(table.lock);
    auto found = table.resourceOfType.find(mimeType);
    if (found != table.resourceOfType.end())
        return found->second;
    ULONG resource = table.nextResource++;
    if (!RegisterImage(resource, image))
        return 0;
    table.resourceOfType[mimeType] = resource;
    return resource;
}

HPOINTER SharedIcon(ULONG resource) {
    FileIconTable& table = Icons();
    std::lock_guard guard(table.lock);
    HPOINTER& icon = table.sharedIcon[resource];
    if (icon == NULLHANDLE) {
        icon = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, resource);
        table.sharedHandles.insert(icon);
    }
    return icon;
}

}  // namespace

HPOINTER WinLoadFileIcon(PCSZ pszFileName, BOOL fPrivate) {
    if (!pszFileName)
        return NULLHANDLE;
    dos::ResolvedPath resolved;
    if (dos::ResolveOs2Path(pszFileName, dos::LastComponent::kLookUp, resolved) != NO_ERROR)
        return NULLHANDLE;
    struct stat status {};
    if (stat(resolved.hostPath.c_str(), &status) != 0)
        return NULLHANDLE;
    QString mimeType = S_ISDIR(status.st_mode)
                           ? kDirectoryType
                           : fileicon::MimeTypeOfFile(QString::fromStdString(resolved.hostPath));
    ULONG resource = ResourceForType(mimeType);
    if (resource == 0)
        return NULLHANDLE;
    return fPrivate ? WinLoadPointer(HWND_DESKTOP, NULLHANDLE, resource) : SharedIcon(resource);
}

BOOL WinFreeFileIcon(HPOINTER hptr) {
    {
        std::lock_guard guard(Icons().lock);
        if (Icons().sharedHandles.count(hptr))
            return TRUE;
    }
    return WinDestroyPointer(hptr);
}
