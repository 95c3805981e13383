#include "recording_host.h"

#include <cstring>
#include <ostream>

bool operator==(const RECTL& a, const RECTL& b) {
    return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}

void PrintTo(const RECTL& rect, std::ostream* out) {
    *out << "{" << rect.xLeft << "," << rect.yBottom << "," << rect.xRight << "," << rect.yTop
         << "}";
}

namespace cnrtest {

std::ostream& operator<<(std::ostream& out, const Notice& notice) {
    const char* name = notice.record ? AsTest(notice.record)->name : "(none)";
    return out << "{code " << notice.code << ", record " << name << ", detail " << notice.detail
               << "}";
}

bool RecordingHost::Notify(USHORT code, PVOID data, MRESULT& answerOut) {
    Notice notice{code, nullptr, 0};
    switch (code) {
        case CN_EMPHASIS: {
            auto* emphasis = static_cast<NOTIFYRECORDEMPHASIS*>(data);
            notice.record = emphasis->pRecord;
            notice.detail = emphasis->fEmphasisMask;
            break;
        }
        case CN_ENTER: {
            auto* enter = static_cast<NOTIFYRECORDENTER*>(data);
            notice.record = enter->pRecord;
            notice.detail = enter->fKey;
            break;
        }
        case CN_INITDRAG:
            notice.record = static_cast<CNRDRAGINIT*>(data)->pRecord;
            break;
        case CN_DRAGOVER:
        case CN_DRAGLEAVE:
        case CN_DROP:
            notice.record = static_cast<CNRDRAGINFO*>(data)->pRecord;
            break;
        default:
            notice.record = static_cast<PRECORDCORE>(data);
            break;
    }
    notices.push_back(notice);
    answerOut = answer;
    if (duringNotify) {
        duringNotify(code);
    }
    return !destroyed;
}

void RecordingHost::Invalidate(const RECTL* area) {
    repaints.push_back(area ? *area : RECTL{});
}

MRESULT RecordingHost::PassKeyToOwner(MPARAM mp1, MPARAM mp2) {
    (void)mp1;
    keysPassed.push_back(SHORT2FROMMP(mp2) ? SHORT2FROMMP(mp2) : SHORT1FROMMP(mp2));
    return MRFROMLONG(FALSE);
}

ContainerFixture::ContainerFixture(ULONG style)
    : control_(std::make_unique<container::ContainerControl>(host, style)) {}

std::vector<PRECORDCORE> ContainerFixture::Add(const std::vector<std::string>& names,
                                               PRECORDCORE parent, ULONGLONG size) {
    auto first = static_cast<PRECORDCORE>(
        control_->AllocRecord(kExtraBytes, static_cast<ULONG>(names.size())));
    std::vector<PRECORDCORE> made;
    PRECORDCORE record = first;
    for (const std::string& name : names) {
        TestRecord* test = AsTest(record);
        std::strncpy(test->name, name.c_str(), sizeof test->name - 1);
        test->size = size;
        record->pszIcon = record->pszText = record->pszName = record->pszTree = test->name;
        made.push_back(record);
        record = record->preccNextRecord;
    }
    RECORDINSERT insert{sizeof(RECORDINSERT),
                        reinterpret_cast<PRECORDCORE>(CMA_END),
                        parent,
                        FALSE,
                        CMA_TOP,
                        static_cast<ULONG>(names.size())};
    control_->InsertRecord(first, &insert);
    return made;
}

void ContainerFixture::SetView(ULONG attributes) {
    CNRINFO info{};
    info.flWindowAttr = attributes;
    control_->SetCnrInfo(&info, CMA_FLWINDOWATTR);
}

std::vector<std::string> ContainerFixture::WithEmphasis(ULONG emphasis) {
    std::vector<std::string> names;
    auto from = reinterpret_cast<PRECORDCORE>(CMA_FIRST);
    while (auto found = static_cast<PRECORDCORE>(control_->QueryRecordEmphasis(from, emphasis))) {
        names.push_back(NameOf(found));
        from = found;
    }
    return names;
}

std::string ContainerFixture::NameOf(PRECORDCORE record) const {
    return record ? AsTest(record)->name : "";
}

void ContainerFixture::DestroyDuringNotify(USHORT code) {
    host.duringNotify = [this, code](USHORT arrived) {
        if (arrived == code && control_) {
            control_.reset();
            host.destroyed = true;
        }
    };
}

}  // namespace cnrtest
