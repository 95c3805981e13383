// The columns of the details view: FIELDINFO allocation, insertion, removal
// and the text a column shows for a record.
#pragma once

#include <os2.h>

#include <string>
#include <string_view>
#include <vector>

namespace container {

enum class FreeMode;
using NumberDigits = char[24];

class FieldColumns {
  public:
    FieldColumns() = default;
    ~FieldColumns();
    FieldColumns(const FieldColumns&) = delete;
    FieldColumns& operator=(const FieldColumns&) = delete;

    // A chain of `count` zeroed FIELDINFO linked through pNextFieldInfo.
    PFIELDINFO Allocate(ULONG count);
    // Releases columns that are not inserted; false when one is inserted or not ours.
    bool Free(PFIELDINFO* fields, ULONG count);
    // CM_QUERYDETAILFIELDINFO: CMA_FIRST, CMA_LAST, CMA_NEXT or CMA_PREV of `field`.
    PFIELDINFO Query(PFIELDINFO field, ULONG relation, bool& valid) const;

    // Inserts `count` columns of the chain; returns the number of columns,
    // or 0 when a column is invalid or already inserted.
    ULONG Insert(PFIELDINFO first, const FIELDINFOINSERT& where);
    // Removes the given columns or, with count 0, all. Returns the columns
    // left, or -1 when one is not inserted.
    LONG Remove(PFIELDINFO* fields, ULONG count, FreeMode mode);

    const std::vector<PFIELDINFO>& Visible() const { return visible_; }
    ULONG Count() const { return static_cast<ULONG>(inserted_.size()); }
    PFIELDINFO Last() const { return inserted_.empty() ? nullptr : inserted_.back(); }
    // Changes whenever columns are inserted, removed or changed in place.
    ULONG Generation() const { return generation_; }
    void Touch() { Relink(); }

    // The text the column shows for the record (numbers in decimal, written
    // into `digits`); empty for columns without text data.
    static std::string_view DataText(const FIELDINFO& field, const RECORDCORE* record,
                                     NumberDigits& digits);
    static std::string TitleText(const FIELDINFO& field);

  private:
    bool IsInserted(PFIELDINFO field) const;
    bool IsAllocated(PFIELDINFO field) const;
    void Relink();

    std::vector<PFIELDINFO> allocated_;  // allocated and not yet inserted
    std::vector<PFIELDINFO> inserted_;   // in column order
    std::vector<PFIELDINFO> visible_;    // inserted ones without CFA_INVISIBLE
    ULONG generation_ = 0;
};

}  // namespace container
