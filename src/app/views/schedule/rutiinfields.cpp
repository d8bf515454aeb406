/*
 * Reads and writes an entry routine through the general object type, treating an object of another
 * class as having nothing to read or write. The hot key check looks at the key stored in the
 * routine, so new values must go through SetRutiinFields before RutiinHotKeyError can judge them.
 */
#include "views/schedule/rutiinfields.h"

#include "schedule/borutiin.h"

namespace qor {

namespace {

std::shared_ptr<TBOSisestusRutiin> rutiinOf(const vix::opf::IBaseBO& bo) {
  return std::dynamic_pointer_cast<TBOSisestusRutiin>(bo);
}

}  // namespace

std::optional<TRutiinFields> RutiinFieldsOf(const vix::opf::IBaseBO& bo) {
  const auto rutiin = rutiinOf(bo);
  if (!rutiin) return std::nullopt;
  return TRutiinFields{rutiin->Name(), static_cast<std::uint16_t>(rutiin->HotKey())};
}

void SetRutiinFields(const vix::opf::IBaseBO& bo, const TRutiinFields& values) {
  const auto rutiin = rutiinOf(bo);
  if (!rutiin) return;
  rutiin->Name.Set(values.Name);
  rutiin->HotKey.Set(values.HotKey);
}

vix::opf::IAnyBOList RutiinActivities(const vix::opf::IBaseBO& bo) {
  const auto rutiin = rutiinOf(bo);
  return rutiin ? rutiin->GetActivities() : nullptr;
}

QString RutiinActivityText(const vix::opf::IBaseBO& activity, int column) {
  const auto too = std::dynamic_pointer_cast<TBOSisestusRutiiniToo>(activity);
  if (!too) return {};
  // Any column other than 0 gives the caption.
  return column == 0 ? QString::number(too->zOrder()) : too->GetCaption();
}

std::optional<QString> RutiinHotKeyError(const vix::opf::IBaseBO& bo, const std::vector<TActionShortcuts>& actions) {
  const auto rutiin = rutiinOf(bo);
  if (!rutiin) return std::nullopt;
  const auto word = static_cast<std::uint16_t>(rutiin->HotKey());
  // Passing the routine's identity lets it keep its own key; with identity 0 no action is
  // excepted.
  if (!HotKeyTaken(word, actions, rutiin->GetID())) return std::nullopt;
  return HotKeyTakenMessage(word);
}

}  // namespace qor
