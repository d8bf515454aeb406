/*
 * Collects findings in the order they are added; Add is the one place that creates entries, and
 * AddError and AddList go through it.
 */
#include "opf/validity.h"

#include "opf/errors.h"

namespace vix::opf {

IOPFBOErrorInfo TBOValidityInfoList::GetItem(int index) const {
  // An empty list refuses index 0 as well. The check on negatives must precede the cast to size_t.
  if (index < 0 || index >= GetCount()) throw EBOError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return entries_[static_cast<size_t>(index)];
}

QString TBOValidityInfoList::GetText() const {
  QString text;
  for (const auto& e : entries_) text += QStringLiteral(" - ") + e->GetMessage() + QStringLiteral("\r\n");
  return text;
}

IOPFBOErrorInfo TBOValidityInfoList::Add(std::uint8_t kind, const QString& message, const QString& propName,
                                         IBaseBO source) {
  // The caller gets the same shared entry the list holds, not a copy.
  auto entry = std::make_shared<TOPFBOErrorInfo>(kind, message, propName, std::move(source));
  entries_.push_back(entry);
  return entry;
}

void TBOValidityInfoList::AddError(IBaseBO source, const QString& message, const QString& propName) {
  Add(ekAdded, message, propName, std::move(source));
}

void TBOValidityInfoList::AddList(const TBOValidityInfoList* other) {
  if (!other || other == this) {
    if (other == this) {
      // Add appends to entries_, which may move its storage under a running loop, so the list is
      // copied first. Two entries added to themselves end as four.
      const auto copy = entries_;
      for (const auto& e : copy) Add(e->GetKind(), e->GetMessage(), QString());
    }
    return;
  }
  for (const auto& e : other->entries_) Add(e->GetKind(), e->GetMessage(), QString());
}

}  // namespace vix::opf
