#include "profile_file.h"

#include "prf_trace.h"
#include "profile_problems.h"

namespace os2prf {

void ProfileChange::ApplyTo(ProfileContents& contents) const {
    if (!key)
        contents.RemoveApplication(application);
    else if (!value)
        contents.RemoveKey(application, *key);
    else
        contents.Set(application, *key, *value);
}

void ProfileFile::LoadIfChanged() {
    if (loaded_ && StampOf(path_) == stamp_)
        return;
    TakeRead(ReadProfileFile(path_));
}

void ProfileFile::TakeRead(ProfileRead read) {
    loaded_ = true;
    stamp_ = read.stamp;
    contents_ = ProfileContents();
    condition_ = Condition::kUsable;
    switch (read.outcome) {
        case ReadOutcome::kMissing:
            break;
        case ReadOutcome::kUnusable:
            condition_ = Condition::kUnusable;
            Tell("The profile " + path_.string() + " " + read.problem +
                 ".\nIts settings are not used, and it is not written.");
            return;
        case ReadOutcome::kTooLarge:
            MarkDamaged("is larger than 16 MiB");
            break;
        case ReadOutcome::kRead: {
            size_t damagedLines = 0;
            contents_ = ParseProfileText(read.text, &damagedLines);
            if (damagedLines > 0)
                MarkDamaged("is damaged");
            break;
        }
    }
    for (const ProfileChange& change : pending_)
        change.ApplyTo(contents_);
}

void ProfileFile::MarkDamaged(const std::string& why) {
    condition_ = Condition::kDamaged;
    damagedKeep_ = FreeDamagedName(path_);
    Tell("The profile " + path_.string() + " " + why +
         ".\nThe settings that could be read are used; the file is kept as " +
         damagedKeep_.filename().string() + " before a new one is written.");
}

void ProfileFile::Tell(const std::string& problem) {
    TraceProfile(path_, problem);
    if (problem == told_)
        return;
    told_ = problem;
    QueueProfileProblem(problem);
}

// Read-only is the platform's own rule (the owner's write bit), so it holds
// for root too.
bool ProfileFile::Writable() const {
    if (condition_ == Condition::kUnusable)
        return false;
    if (stamp_.exists && (stamp_.mode & S_IWUSR) == 0) {
        TraceProfile(path_, "read-only, not written");
        return false;
    }
    return true;
}

std::optional<ProfileValue> ProfileFile::Find(std::string_view application, std::string_view key) {
    std::lock_guard guard(mutex_);
    LoadIfChanged();
    const ProfileValue* value = contents_.Find(application, key);
    if (!value)
        return std::nullopt;
    return *value;
}

bool ProfileFile::Update(const ProfileChange& change) {
    std::lock_guard guard(mutex_);
    LoadIfChanged();
    if (!Writable())
        return false;
    change.ApplyTo(contents_);
    pending_.push_back(change);
    // The first write creates the file at once, so that it can be found by
    // its name (ignoring case, say) before the handle is closed.
    if (durability_ == Durability::OnClose && stamp_.exists)
        return true;
    if (WriteOut())
        return true;
    ForgetUnwritten();
    return false;
}

// Under the side lock: another process's writes since the last read are
// taken in, this process's changes applied on top, and the file replaced.
bool ProfileFile::WriteOut() {
    SideLock lock(path_);
    LoadIfChanged();
    if (!Writable())
        return false;
    if (condition_ == Condition::kDamaged) {
        damagedKeep_ = KeepDamagedFile(path_, damagedKeep_);
        if (damagedKeep_.empty()) {
            TraceProfile(path_, "the damaged file cannot be kept: not written over");
            return false;
        }
        condition_ = Condition::kUsable;
    }
    FormatProfileText(contents_, written_);
    if (!ReplaceProfileFile(path_, written_, durability_ == Durability::EachWrite))
        return false;
    pending_.clear();
    stamp_ = StampOf(path_);
    unsynced_ = durability_ == Durability::OnClose;
    return true;
}

// Memory goes back to what the disk holds.
void ProfileFile::ForgetUnwritten() {
    pending_.clear();
    loaded_ = false;
}

bool ProfileFile::Flush() {
    std::lock_guard guard(mutex_);
    bool written = pending_.empty() || WriteOut();
    if (!written)
        ForgetUnwritten();
    if (unsynced_) {
        SyncProfileFile(path_);
        unsynced_ = false;
    }
    return written;
}

}  // namespace os2prf
