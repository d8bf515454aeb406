/*
 * Groups the root items of one template day into tabs by option set, and reads and writes a
 * template's fields and cycle of days. SetOption and ItemAdded change the current tab's set and
 * then call rebuild, which renews the captions, the remainder tab and current_. An item put into
 * the remainder tab must be followed by ItemAdded, because rebuild drops a tab with an empty set
 * together with its list. The sets reach the items in Apply. The functions taking an IBaseBO cast
 * it down first and do nothing or answer empty when the cast fails.
 */
#include "views/schedule/tyypgrpaev.h"

#include "opf/dm.h"
#include "opf/questions.h"
#include "schedule/botyypgr.h"
#include "schedule/botyyppaev.h"
#include "views/schedule/toohitemplace.h"

namespace qor {

namespace {

using TWord = std::uint16_t;

TTyypGrOptions unite(TTyypGrOptions a, TTyypGrOptions b) {
  return TTyypGrOptions(static_cast<TWord>(a.bits() | b.bits()));
}
TTyypGrOptions minus(TTyypGrOptions a, TTyypGrOptions b) {
  // Bits that ~ sets outside a are cleared by the and: 0b0111 minus 0b0010 gives 0b0101, and a bit
  // found in b alone has no effect.
  return TTyypGrOptions(static_cast<TWord>(a.bits() & ~b.bits()));
}

// The options of the nine boxes: the weekdays, the day before a holiday and holidays.
constexpr int kBoxes = 9;

// The template's day kinds a day can hold: its flags without the holiday shift, plus the day
// before a holiday.
TTyypGrOptions dayKinds(TTyypGrOptions flags) {
  flags.erase(tgoSkipPyha);
  // Added whatever the template's flags say, so the result is never empty. rebuild relies on this:
  // either some tab holds tgoLyhendatud or a remainder tab appears, so there is at least one tab
  // for current_ to point at.
  flags.insert(tgoLyhendatud);
  return flags;
}

// Gives `item` and every item below it the set.
void setOptionsDeep(const IBOTyypgraafikuItem& item, TTyypGrOptions set) {
  item->SetOptions(set);
  for (int i = 0; i < item->ChildCount(); ++i) setOptionsDeep(item->GetChild(i), set);
}

}  // namespace

TTyypGrOptions TyypGrFlags(const std::array<bool, 7>& weekdays, TPyhadeRule rule) {
  TTyypGrOptions flags;
  // The array index doubles as the option's bit number, so weekdays[0] sets bit 0 and weekdays[6]
  // sets bit 6.
  for (int d = 0; d < 7; ++d)
    if (weekdays[static_cast<std::size_t>(d)]) flags.insert(static_cast<TTyypGrOption>(d));
  if (rule == TPyhadeRule::Toimub) flags.insert(tgoPyhadel);
  if (rule == TPyhadeRule::LykkubEdasi) flags.insert(tgoSkipPyha);
  return flags;
}

TPyhadeRule TyypGrPyhadeRule(TTyypGrOptions flags) {
  if (flags.contains(tgoPyhadel)) return TPyhadeRule::Toimub;
  return flags.contains(tgoSkipPyha) ? TPyhadeRule::LykkubEdasi : TPyhadeRule::JaabAra;
}

bool TyypGrOKEnabled(const QString& name, bool ruleChosen, const std::array<bool, 7>& weekdays) {
  bool weekday = false;
  for (bool d : weekdays) weekday = weekday || d;
  return ruleChosen && !name.trimmed().isEmpty() && weekday;
}

QString TyypGrOptionName(TTyypGrOption option) {
  static const char* const names[] = {"E", "T", "K", "N", "R", "L", "P", "Püha eel", "Pühal"};
  // The bound keeps the index inside the nine names; a higher option gets an empty string.
  return option < kBoxes ? QString::fromUtf8(names[option]) : QString();
}

QString TyypGrOptionsCaption(TTyypGrOptions options) {
  QStringList names;
  for (int o = 0; o < kBoxes; ++o)
    if (options.contains(static_cast<TTyypGrOption>(o))) names << TyypGrOptionName(static_cast<TTyypGrOption>(o));
  return names.join(QStringLiteral(", "));
}

// The list is shared with the caller, so a removal here is seen there at once. The questions
// object is held by reference and must outlive the tabs.
TTyypGrPaevTabs::TTyypGrPaevTabs(IBOTyypgraafik tyypgraafik, TItems paevaItems, vix::opf::IUserQuestions& questions)
    : tyypgraafik_(std::move(tyypgraafik)), paevaItems_(std::move(paevaItems)), questions_(questions) {
  auto newTab = [](TTyypGrOptions set) {
    return TTab{set, QStringLiteral("*"), std::make_shared<vix::opf::TBaseBOList<TBOTyypgraafikuItem>>()};
  };
  for (int i = 0; paevaItems_ && i < paevaItems_->GetCount(); ++i) {
    const IBOTyypgraafikuItem item = paevaItems_->GetItem(i);
    const TTyypGrOptions set = item->Options();
    // Tabs come in the order their sets first appear: items with {E}, {T}, {E} make two tabs, the
    // first holding the first and third item.
    auto tab = std::find_if(tabs_.begin(), tabs_.end(), [set](const TTab& t) { return t.Set == set; });
    if (tab == tabs_.end()) tab = tabs_.insert(tabs_.end(), newTab(set));
    tab->Items->Add(item);
  }
  // A day without items starts with one real tab that covers every available option, so rebuild
  // finds nothing left for a remainder tab.
  if (tabs_.empty()) tabs_.push_back(newTab(dayKinds(tyypgraafik_->Options())));
  rebuild();
}

QStringList TTyypGrPaevTabs::Captions() const {
  QStringList captions;
  for (const TTab& t : tabs_) captions << t.Caption;
  return captions;
}

void TTyypGrPaevTabs::SetCurrent(int index) {
  // An index outside the tabs, such as -1, is ignored, which keeps current_ valid for the at()
  // calls elsewhere.
  if (index >= 0 && index < Count()) current_ = index;
}

TTyypGrOptions TTyypGrPaevTabs::UsedOptions() const {
  TTyypGrOptions used;
  for (const TTab& t : tabs_) used = unite(used, t.Set);
  return used;
}

TTyypGrPaevTabs::TBox TTyypGrPaevTabs::Box(int option) const {
  const auto o = static_cast<TTyypGrOption>(option);
  const TTyypGrOptions set = tabs_.at(static_cast<std::size_t>(current_)).Set;
  // What the other tabs hold beyond the current set. With tabs {E} and {T} and {E} current, box E
  // is checked and enabled, while box T is checked but locked.
  const TTyypGrOptions others = minus(UsedOptions(), set);
  TBox box;
  box.Checked = set.contains(o) || others.contains(o);
  // tgoLyhendatud skips the test against the template, in line with dayKinds, which offers it for
  // every template.
  box.Enabled = !others.contains(o) && (o == tgoLyhendatud || tyypgraafik_->Options().contains(o));
  return box;
}

bool TTyypGrPaevTabs::SetOption(int option, bool checked) {
  if (option < 0 || option >= kBoxes) return false;
  TTab& tab = tabs_.at(static_cast<std::size_t>(current_));
  const auto o = static_cast<TTyypGrOption>(option);
  if (checked) {
    // On the remainder tab this makes a real tab. If "E, T, Püha eel" is left and E is checked,
    // the tab becomes "E" and rebuild adds a new remainder "T, Püha eel".
    tab.Set.insert(o);
  } else {
    // Works on a copy so that a No leaves the tab's set as it was.
    TTyypGrOptions left = tab.Set;
    left.erase(o);
    if (left.empty() && tab.Items->GetCount() > 0) {
      if (!questions_.ConfirmDefaultNo(QStringLiteral("Kaardil \"") + tab.Caption +
                                       QStringLiteral("\" on tegevusi. Kas soovid need päevast kustutada?")))
        return false;
      // The day's list must lose the items before Clear, since this loop reads them from the tab's
      // own list.
      for (int i = 0; paevaItems_ && i < tab.Items->GetCount(); ++i) paevaItems_->Remove(tab.Items->GetItem(i));
      tab.Items->Clear();
    }
    tab.Set = left;
  }
  rebuild();
  return true;
}

// For a template with E, T, K and tgoSkipPyha and one tab {E}, this gives T, K and the day before
// a holiday.
TTyypGrOptions TTyypGrPaevTabs::remainder() const { return minus(dayKinds(tyypgraafik_->Options()), UsedOptions()); }

void TTyypGrPaevTabs::ItemAdded() {
  TTab& tab = tabs_.at(static_cast<std::size_t>(current_));
  // A tab that already has a set keeps it; the new item takes that set in Apply.
  if (!tab.Set.empty()) return;
  tab.Set = remainder();
  rebuild();
}

void TTyypGrPaevTabs::rebuild() {
  // Set and caption are read before the erase, because current_ may point at another tab or past
  // the end afterwards.
  const TTyypGrOptions set = tabs_.empty() ? TTyypGrOptions() : tabs_.at(static_cast<std::size_t>(current_)).Set;
  const QString caption = tabs_.empty() ? QString() : tabs_.at(static_cast<std::size_t>(current_)).Caption;
  std::erase_if(tabs_, [](const TTab& t) { return t.Set.empty(); });
  for (TTab& t : tabs_) t.Caption = TyypGrOptionsCaption(t.Set);
  // The remainder tab keeps an empty set and shows the free options in its caption alone, so they
  // do not count as used.
  if (const TTyypGrOptions rest = remainder(); !rest.empty())
    tabs_.push_back(TTab{TTyypGrOptions(), TyypGrOptionsCaption(rest),
                         std::make_shared<vix::opf::TBaseBOList<TBOTyypgraafikuItem>>()});
  current_ = 0;
  // A current tab with a non-empty set survives the erase and is found here. For an empty set the
  // match is the remainder tab, which stands last.
  for (int i = Count() - 1; i >= 0; --i)
    if (tabs_[static_cast<std::size_t>(i)].Set == set) {
      current_ = i;
      return;
    }
  // Reached when the current set was empty and no remainder tab was added; without a caption match
  // the first tab stays current.
  for (int i = 0; i < Count(); ++i)
    if (tabs_[static_cast<std::size_t>(i)].Caption == caption) {
      current_ = i;
      return;
    }
}

void TTyypGrPaevTabs::RemoveItem(const IBOTyypgraafikuItem& item) {
  if (!item) return;
  const TItems roots = CurrentList();
  // A root is taken straight from the tab; otherwise the roots are searched until one reports that
  // it removed the item below it. No rebuild follows, so a tab that loses its last item keeps its
  // set and caption.
  if (!roots->Remove(item))
    for (int i = 0; i < roots->GetCount(); ++i)
      if (roots->GetItem(i)->RemoveDescendant(item)) break;
  if (paevaItems_) paevaItems_->Remove(item);
}

IBOTyypgraafikuItem TTyypGrPaevTabs::AddTyyppaev(const IBOTyyppaev& tyyppaev) {
  if (!tyyppaev) return nullptr;
  IBOTyypgraafikuItem last;
  const auto shifts = tyyppaev->Vahetused();
  for (int i = 0; shifts && i < shifts->GetCount(); ++i) {
    auto item = vix::opf::NewBOOf<TBOTyypgraafikuItem>(*tyypgraafik_->GetDataManager());
    item->Tyypgraafik.Raw() = tyypgraafik_;
    item->AssignFrom(shifts->GetItem(i));
    CurrentList()->Add(item);
    last = item;
  }
  // Called once after the loop, so that all copies land in the same list before rebuild can
  // replace the tabs. Without it a remainder tab would be dropped with the copies at the next
  // rebuild.
  if (last) ItemAdded();
  return last;
}

void TTyypGrPaevTabs::Apply(int paev) {
  for (const TTab& tab : tabs_) {
    // The remainder tab has no set to give, so its list is passed over.
    if (tab.Set.empty()) continue;
    for (int i = 0; i < tab.Items->GetCount(); ++i) {
      const IBOTyypgraafikuItem item = tab.Items->GetItem(i);
      setOptionsDeep(item, tab.Set);
      item->SetPaev(paev);
      // Items that came from the day's list are already there; the test keeps them from being
      // added twice.
      if (paevaItems_ && !paevaItems_->Contains(item)) paevaItems_->Add(item);
    }
  }
}

std::optional<TTyypGrFields> TyypGrFieldsOf(const vix::opf::IBaseBO& bo) {
  const auto t = TyypGraafikOf(bo);
  if (!t) return std::nullopt;
  return TTyypGrFields{t->Name(), t->Category(), t->Options()};
}

void SetTyypGrFields(const vix::opf::IBaseBO& bo, const TTyypGrFields& values) {
  const auto t = TyypGraafikOf(bo);
  if (!t) return;
  t->Category.Set(std::dynamic_pointer_cast<TBOTyypgraafikuCategory>(values.Category));
  t->Name.Set(values.Name);
  t->SetOptions(values.Options);
}

vix::opf::IBaseBO TyypGrCategory(const vix::opf::IBaseBO& bo) {
  return std::dynamic_pointer_cast<TBOTyypgraafikuCategory>(bo);
}

// Adapts the dialog's untyped accessors to the typed field map entry. A value of another class is
// read as nullptr, and both functions must be callable, since an empty std::function throws when
// called.
TFieldMapAttribute TyypGrCategoryField(QString fieldName, std::function<vix::opf::IBaseBO()> get,
                                       std::function<void(vix::opf::IBaseBO)> set) {
  return TFieldMapAttribute::Of<TBOTyypgraafikuCategory>(
      std::move(fieldName),
      [get = std::move(get)] { return std::dynamic_pointer_cast<TBOTyypgraafikuCategory>(get()); },
      [set = std::move(set)](IBOTyypgraafikuCategory category) { set(std::move(category)); });
}

IBOTyypgraafik TyypGraafikOf(const vix::opf::IBaseBO& bo) { return std::dynamic_pointer_cast<TBOTyypgraafik>(bo); }

TTyypGrDays::TTyypGrDays(const vix::opf::IBaseBO& bo) : tyypgraafik_(TyypGraafikOf(bo)) {}

int TTyypGrDays::Count() const { return tyypgraafik_ ? static_cast<int>(tyypgraafik_->Paevi()) : 0; }

QString TTyypGrDays::Text(int paev) const { return tyypgraafik_ ? tyypgraafik_->GetPaevaText(paev) : QString(); }

TTyypGrDays::TItems TTyypGrDays::Items(int paev) const {
  return tyypgraafik_ ? tyypgraafik_->GetPaevaItems(paev) : nullptr;
}

TTyypGrDays::TItems TTyypGrDays::NewItems() { return std::make_shared<vix::opf::TBaseBOList<TBOTyypgraafikuItem>>(); }

void TTyypGrDays::SetItems(int paev, const TItems& items) const {
  if (tyypgraafik_) tyypgraafik_->SetPaevaItems(paev, items);
}

void TTyypGrDays::Clone(int paev) const {
  if (!tyypgraafik_) return;
  // Cloning day 2 of a cycle of 5 stores the copies as day 6. A null result from ClonePaevaItems
  // leaves the cycle as it is.
  if (const TItems copies = tyypgraafik_->ClonePaevaItems(paev))
    tyypgraafik_->SetPaevaItems(tyypgraafik_->Paevi() + 1, copies);
}

void TTyypGrDays::Delete(int paev) const {
  if (tyypgraafik_) tyypgraafik_->DeletePaev(paev);
}

void TTyypGrDays::AddFree() const {
  // Raises the day count alone, for example from 7 to 8, and gives the new day no list.
  if (tyypgraafik_) tyypgraafik_->Paevi.Set(tyypgraafik_->Paevi() + 1);
}

void TTyypGrDays::Move(int from, int to) const {
  if (tyypgraafik_) tyypgraafik_->MovePaev(from, to);
}

std::optional<vix::opf::IBaseBO> TTyypGrPaevTabs::AddTyyppaevOf(const vix::opf::IBaseBO& tyyppaev) {
  const auto day = std::dynamic_pointer_cast<TBOTyyppaev>(tyyppaev);
  if (!day) return std::nullopt;
  // The optional can hold nullptr, for a typical day without activities, so a caller must test the
  // pointer as well as the optional.
  return vix::opf::IBaseBO(AddTyyppaev(day));
}

bool TTyypGrPaevTabs::RemoveItemOf(const vix::opf::IBaseBO& item) {
  const auto tyypItem = std::dynamic_pointer_cast<TBOTyypgraafikuItem>(item);
  if (!tyypItem) return false;
  RemoveItem(tyypItem);
  return true;
}

vix::opf::IBaseBO TTyypGrPaevTabs::NewItem(const vix::opf::IBaseBO& bo) const {
  const auto item = std::dynamic_pointer_cast<TBOTyypgraafikuItem>(bo);
  if (!item) return nullptr;
  // Sets the owner but puts the item into no list; the caller adds it to the current tab and then
  // calls ItemAdded.
  item->SetOwner(tyypgraafik_);
  return item;
}

void TTyypGrPaevTabs::DetachNew(const vix::opf::IBaseBO& item) const {
  DetachItem(std::dynamic_pointer_cast<TBOTyypgraafikuItem>(item), CurrentList());
}

}  // namespace qor
