// Drag items as file: URIs of their host paths.
#include "drg/uri_list.h"

#include <QUrl>

#include "dos/path_resolve.h"
#include "drg/drag_strings.h"

namespace drg {

std::string UriListOf(PDRAGINFO info) {
    std::string list;
    for (ULONG i = 0; i < DrgQueryDragitemCount(info); ++i) {
        PDRAGITEM item = DrgQueryDragitemPtr(info, i);
        if (!DrgVerifyRMF(item, "DRM_OS2FILE", nullptr)) {
            continue;
        }
        const std::string os2Path =
            StringOf(item->hstrContainerName) + StringOf(item->hstrSourceName);
        dos::ResolvedPath resolved;
        if (dos::ResolveOs2Name(os2Path, dos::LastComponent::kLookUp, resolved) != NO_ERROR) {
            continue;
        }
        const QUrl url = QUrl::fromLocalFile(QString::fromStdString(resolved.hostPath));
        list += url.toEncoded().toStdString() + "\r\n";
    }
    return list;
}

}  // namespace drg
