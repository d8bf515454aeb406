/*
 * Defines an entry routine and its activities as persistent objects and turns them into text for
 * display. The routine creates its activity list on first request and keeps it until ClearData;
 * validation, renumbering and the child-list interface go through that list. An activity points
 * back to its routine by a weak reference, and a change to a stored activity travels through
 * BeforeChange and ChildChanged to the routine's Modified, which numbers the list again. Each
 * class describes its properties once in StaticClass, and Clone copies by that description.
 */
#include "schedule/borutiin.h"

#include "model/bodecl.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/validity.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOSisestusRutiin::StaticClass() {
  // Built on the first call and shared afterwards, since a function-local static is initialised
  // once. A property missing from this chain is unknown to code that works from the description,
  // such as CopyOwnProperties in Clone.
  static const TBOClass cls =
      TBOClassBuilder<TBOSisestusRutiin>(QStringLiteral("TBOSisestusRutiin"), &TBaseRegisterBO::StaticClass(),
                                         BOClassGUID(46))
          .Declares(IID_IOwnerBO)
          .Creatable()
          .Lists()
          .Property(TPropType::Integer, QStringLiteral("HotKey"), &TBOSisestusRutiin::HotKey)
          .TypeName(QStringLiteral("TShortCut"))
          .Property(TPropType::Integer, QStringLiteral("OwnerID"), &TBOSisestusRutiin::OwnerID)
          .TypeName(QStringLiteral("TBOID"))
          .Property(TPropType::String, QStringLiteral("ShortcutStr"), &TBOSisestusRutiin::ShortcutStr, nullptr, nullptr)
          .Build();
  return cls;
}

// The activity list is not among the properties StaticClass declares, so this step does not hand
// it to the copy.
IBaseBO TBOSisestusRutiin::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

std::shared_ptr<TBOSisestusRutiin::TTegevused> TBOSisestusRutiin::GetActivities() {
  // Loading comes first because the branch below depends on the identity and a stored routine's
  // data must be present.
  EnsureLoaded();
  if (!tegevused_) {
    const IPersistentBO self = SharedThis();
    // Identity 0 means the routine has no stored row that activities could refer to, so the list
    // is built directly. Otherwise Create finds the activities through their Rutiin reference. The
    // member is assigned only after the call returns, so a failed read is tried again on the next
    // request.
    tegevused_ = GetID() == 0 ? std::make_shared<TTegevused>(self, 0, QStringLiteral("zOrder"), QString())
                              : TTegevused::Create(self, 0, QStringLiteral("zOrder"), QStringLiteral("Rutiin"));
  }
  return tegevused_;
}

std::shared_ptr<TBOSisestusRutiiniToo> TBOSisestusRutiin::NewActivity() {
  auto activity = NewBOOf<TBOSisestusRutiiniToo>(*GetDataManager());
  if (!activity) throw EOPFError(QStringLiteral("TBOSisestusRutiin.NewActivity: tegevust ei saa luua"));
  // The back reference is what GetOwner answers and what BeforeChange follows to report later
  // changes, so it is set before the caller gets the activity.
  activity->Rutiin.Set(std::static_pointer_cast<TBOSisestusRutiin>(SharedThis()));
  return activity;
}

void TBOSisestusRutiin::Modified() {
  TBaseRegisterBO::Modified();
  // Setting zOrder on a stored activity can come back here through BeforeChange and ChildChanged.
  // The flag ends that nested call after the inherited step; without it the renumbering would
  // start over inside itself.
  if (renumbering_) return;
  renumbering_ = true;
  try {
    const std::shared_ptr<TTegevused> list = GetActivities();
    // Position in the list decides, not the old number: an activity with the default zOrder 0
    // placed before activities numbered 1 and 2 gives 1, 2, 3.
    for (int i = 0; i < list->GetCount(); ++i) list->GetItem(i)->zOrder.Set(i + 1);
  } catch (...) {
    // The flag must be cleared on failure too, or each later Modified would return before
    // renumbering.
    renumbering_ = false;
    throw;
  }
  renumbering_ = false;
}

bool TBOSisestusRutiin::IsValid(IBOValidityInfoList& errors) {
  // The inherited result is not needed because its findings are in `errors`. The answer at the end
  // counts the whole list, so findings the caller had already put there also make it false.
  TBaseRegisterBO::IsValid(errors);
  if (!tegevused_ && GetID() != 0) GetActivities();  // a stored routine has its stored activities
  // The list pointer can still be empty here for a new routine whose activities were never
  // requested; that counts as having none.
  if (!tegevused_ || tegevused_->GetCount() == 0)
    errors->Add(ekRequired, QStringLiteral("Vähemalt üks tegevus peab olema määratud"), QStringLiteral("Tegevused"));
  return errors->GetCount() == 0;
}

void TBOSisestusRutiin::ClearData() {
  TBaseRegisterBO::ClearData();
  // Dropping the list makes the next GetActivities read the activities again instead of showing
  // those of the earlier state.
  tegevused_.reset();
}

const TBOClass& TBOSisestusRutiiniToo::StaticClass() {
  // The four rule properties declared after Flags are views of its bits. With Flags 0x213,
  // AlguseLiik is 3, KysiAllyksus is true, KysiTasuliik is false and LopuLiik is 2.
  static const TBOClass cls =
      TBOClassBuilder<TBOSisestusRutiiniToo>(QStringLiteral("TBOSisestusRutiiniToo"),
                                             &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(47))
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Rutiin"), BOClassGUID(46), &TBOSisestusRutiiniToo::Rutiin)
          .Reference(QStringLiteral("Tooliik"), BOClassGUID(7), &TBOSisestusRutiiniToo::Tooliik)
          .Reference(QStringLiteral("Tasuliik"), BOClassGUID(6), &TBOSisestusRutiiniToo::Tasuliik)
          .Reference(QStringLiteral("Allyksus"), BOClassGUID(5), &TBOSisestusRutiiniToo::Allyksus)
          .Property(TPropType::Integer, QStringLiteral("AlgMinut"), &TBOSisestusRutiiniToo::AlgMinut)
          .TypeName(QStringLiteral("TAlgMinut"))
          .Property(TPropType::Integer, QStringLiteral("Kestus"), &TBOSisestusRutiiniToo::Kestus)
          .TypeName(QStringLiteral("TKestus"))
          .Property(TPropType::Integer, QStringLiteral("zOrder"), &TBOSisestusRutiiniToo::zOrder)
          .Property(TPropType::Integer, QStringLiteral("KysiAnalyytika"), &TBOSisestusRutiiniToo::KysiAnalyytika)
          .TypeName(QStringLiteral("Byte"))
          .Property(TPropType::Int64, QStringLiteral("Flags"), &TBOSisestusRutiiniToo::Flags)
          .TypeName(QStringLiteral("Cardinal"))
          .Enum(QStringLiteral("AlguseLiik"), bo::EnumInfo<TRutiiniTooAlgus>(), &TBOSisestusRutiiniToo::AlguseLiik,
                nullptr, &TBOSisestusRutiiniToo::SetAlguseLiik)
          .Enum(QStringLiteral("LopuLiik"), bo::EnumInfo<TRutiiniTooLopp>(), &TBOSisestusRutiiniToo::LopuLiik, nullptr,
                &TBOSisestusRutiiniToo::SetLopuLiik)
          .Property(TPropType::Boolean, QStringLiteral("KysiAllyksus"), &TBOSisestusRutiiniToo::KysiAllyksus, nullptr,
                    &TBOSisestusRutiiniToo::SetKysiAllyksus)
          .Property(TPropType::Boolean, QStringLiteral("KysiTasuliik"), &TBOSisestusRutiiniToo::KysiTasuliik, nullptr,
                    &TBOSisestusRutiiniToo::SetKysiTasuliik)
          .Build();
  return cls;
}

// The reference is weak, so the answer is nullptr once the routine no longer exists; the activity
// does not keep its owner alive.
IBaseBO TBOSisestusRutiiniToo::GetOwner() { return Rutiin.Raw().lock(); }

void TBOSisestusRutiiniToo::SetOwner(const IBaseBO& owner) {
  // An owner that is nullptr or not a routine leaves the reference empty, because the cast then
  // yields nullptr.
  Rutiin.Raw() = std::dynamic_pointer_cast<TBOSisestusRutiin>(owner);
}

void TBOSisestusRutiiniToo::BeforeChange() {
  // While a row is being loaded its fields are filled, not edited, so the routine must not be
  // marked as modified by it.
  if (GetState() == boNew || GetState() == boLoading) return;
  if (auto rutiin = Rutiin.Raw().lock()) rutiin->ChildChanged();
}

QString TBOSisestusRutiiniToo::GetCaption() {
  const auto hhnn = [](int minutes) {
    // The remainder keeps the sign of the dividend in C++, hence the second step: -30 becomes
    // 1410, shown as 23:30. Times past midnight wrap, so a shift from 1320 lasting 480 minutes
    // ends at 1800, shown as 06:00.
    const int m = ((minutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QChar(u'0')).arg(m % 60, 2, 10, QChar(u'0'));
  };
  QString text;
  const IBOTooliik tooliik = Tooliik();
  // Without a work type the activity is described like ordinary work, so its start and end rules
  // still appear.
  const TTegevuseLiik liik = tooliik ? tooliik->Liik() : tlToo;
  if (tooliik) {
    text = tooliik->Name();
    if (liik == tlVahetus)
      text += QStringLiteral(" (") + hhnn(tooliik->AlgMinut()) + QStringLiteral(" .. ") +
              hhnn(tooliik->AlgMinut() + tooliik->Kestus()) + u')';
  }
  if (!tooliik || liik == tlToo || liik == tlLahetus || liik == tlTooluus || liik == tlKellTagasi) {
    const int alg = AlgMinut();
    // An unset AlgMinut suppresses the start text for every rule, including those that print no
    // minutes.
    if (alg != -1) {
      switch (AlguseLiik()) {
        case rtaFixAlgus:
          text += QStringLiteral(" algusega ") + hhnn(alg);
          break;
        case rtaKysi:
          break;
        case rtaPaevVabaKoht:
          text += QStringLiteral(" algusega esimesel sobival hetkel antud päeval");
          break;
        case rtaVahAlgusest:
          // Here the minutes are an offset from the shift and not a time of day: 90 is shown as
          // 01:30 after its start.
          text += u' ' + hhnn(alg) + QStringLiteral(" peale vahetuse algust");
          break;
        case rtaVahLopust:
          text += u' ' + hhnn(alg) + QStringLiteral(" enne vahetuse lõppu");
          break;
        case rtaVahKeskel:
          text += QStringLiteral(" vahetuse keskel");
          break;
        case rtaVahVabaKoht:
          text += QStringLiteral(" algusega esimesel sobival hetkel antud vahetusel");
          break;
        case rtaNormToopaev:
          text += QStringLiteral(" alates normtööpäeva pikkus vahetuse algusest");
          break;
        case rtaVahNormTooH:
          text += QStringLiteral(" alates hetkest kui vahetusel täituvad päeva normtöötunnid");
          break;
        case rtaVahPealeTooH:
          text += QStringLiteral(" alates hetkest kui vahetusel täituvad etteantud töötunnid");
          break;
      }
    }
    // The end rule is independent of AlgMinut and is described even when the start is not set.
    switch (LopuLiik()) {
      case rtlKysiKell:
      case rtlKysiKestus:
        break;
      case rtlVahLopp:
        text += QStringLiteral(" kuni vahetuse lõpuni");
        break;
      case rtlNormToopaev:
        text += QStringLiteral(", normtööpäeva pikkune");
        break;
      case rtlVahNormTooH:
        text += QStringLiteral(" kuni hetkeni mil vahetusel täituvad päeva normtöötunnid");
        break;
      case rtlVahPealeTooH:
        text += QStringLiteral(" kuni hetkeni mil vahetusel täituvad etteantud töötunnid");
        break;
    }
  }
  // Asking wins over a stored value: with the flag set, the chosen subunit is not shown. The pay
  // type below follows the same rule.
  if (KysiAllyksus())
    text += QStringLiteral("; küsi allüksus");
  else if (const IBOAllyksus a = Allyksus())
    text += QStringLiteral("; allüksus: ") + a->Name();
  if (KysiTasuliik())
    text += QStringLiteral("; küsi tasuliik");
  else if (const IBOTasuliik t = Tasuliik())
    text += QStringLiteral("; tasuliik: ") + t->Name();
  if (const int n = KysiAnalyytika(); n != 0)
    text += QStringLiteral("; küsi %1 analüütikakood").arg(n) + (n > 1 ? QStringLiteral("i") : QString());
  return text.isEmpty() ? QStringLiteral("Küsi tegevus") : text;
}

QString ShortCutText(std::uint16_t shortCut) {
  // The low byte holds the key and the modifier bits lie above it. For 0x6070 the key is 0x70,
  // giving F1, and the bits 0x2000 and 0x4000 make the result "Shift+Ctrl+F1".
  const int key = shortCut & 0xFF;
  QString name;
  // Virtual-key codes of letters and digits equal their ASCII codes, so the code itself serves as
  // the character.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    name = QChar(key);
  else if (key >= 0x70 && key <= 0x87)
    name = QStringLiteral("F%1").arg(key - 0x70 + 1);
  else if (key >= 0x60 && key <= 0x69)
    name = QStringLiteral("Num %1").arg(key - 0x60);
  else {
    static const std::pair<int, const char*> named[] = {
        {0x08, "BkSp"},  {0x09, "Tab"},   {0x0D, "Enter"}, {0x1B, "Esc"},     {0x20, "Space"},
        {0x21, "PgUp"},  {0x22, "PgDn"},  {0x23, "End"},   {0x24, "Home"},    {0x25, "Left"},
        {0x26, "Up"},    {0x27, "Right"}, {0x28, "Down"},  {0x2D, "Ins"},     {0x2E, "Del"},
        {0x6A, "Num *"}, {0x6B, "Num +"}, {0x6D, "Num -"}, {0x6E, "Num Del"}, {0x6F, "Num /"}};
    for (const auto& [code, text] : named)
      if (code == key) name = QLatin1String(text);
  }
  // Modifiers without a named key give an empty text: 0x4000 alone does not become "Ctrl+".
  if (name.isEmpty()) return {};
  QString text;
  if (shortCut & 0x2000) text += QStringLiteral("Shift+");
  if (shortCut & 0x4000) text += QStringLiteral("Ctrl+");
  if (shortCut & 0x8000) text += QStringLiteral("Alt+");
  return text + name;
}

IBaseBO TBOSisestusRutiiniToo::Clone() {
  // The copy carries the activity's declared properties, but nothing here adds it to a routine's
  // activity list.
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

}  // namespace qor
