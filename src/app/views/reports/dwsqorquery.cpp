/*
 * Declares the script unit "QOR.Query", through which report scripts read people, contracts,
 * annexes, registers and calendars. The constructor takes the current user's rights and time
 * format, declares the classes, constants and enumerations, and then has the Declare methods
 * attach getters to the classes. During a script run a getter fetches the business object behind
 * the script object with BOOf, asks Shows where the field depends on rights, and returns a plain
 * value or another object wrapped by ScriptObjectFor. A missing object or hidden field gives an
 * empty value instead of an error.
 */
#include "views/reports/dwsqorquery.h"

#include <algorithm>

#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "model/bokalender.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "rep/script/classes.h"
#include "reports/noxreportmanager.h"
#include "reports/reportnames.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/userrights.h"
#include "views/reports/dwsqorbo.h"

namespace qor {

using namespace dwsqor;
using vix::script::HostCall;
using vix::script::Value;

namespace {

// Name is what scripts write and can differ from the C++ class: id 3 is TBOLepinguLisa in scripts
// but TBOToolepinguLisa here. A null Ancestor marks a class that is already declared, so the
// constructor only binds it to its id.
struct TClassRow {
  int ClassID;
  const char* Name;
  const char* Ancestor;
};

// The script class of each class id, in declaration order.
constexpr TClassRow kClasses[] = {
    {1, "TBOIsik", "TBaseBO"},
    {2, "TBOTooleping", "TBaseBO"},
    {3, "TBOLepinguLisa", "TBaseBO"},
    {4, "TBOAmet", "TRegisterExBO"},
    {5, "TBOAllyksus", "TRegisterExBO"},
    {6, "TBOTasuliik", "TRegisterExBO"},
    {7, "TBOTooliik", "TRegisterExBO"},
    {16, "TBONormHMeetod", "TRegisterBO"},
    {18, "TBOTooHMeetod", "TRegisterBO"},
    {15, "TBOKalender", "TRegisterBO"},
    {8, "TBOGraafikuElement", "TBaseBO"},
    {23, "TBOTootundideLiik", "TRegisterExBO"},
    {21, "TBOAnalyytikaKood", "TRegisterExBO"},
    {31, "TBOAnalyytikaKlass", "TRegisterBO"},
    {25, "TBOGraafikuSumma", "TRegisterExBO"},
    {50, "TBOPlaneeringuNimi", "TRegisterBO"},
    {24, "TBOKasutaja", nullptr},  // declared by "VIX.Query"
    {30, "TBORoll", "TRegisterBO"},
};

// Lists an enumeration's names for the script. The getters pass C++ ordinals to enumValue, so the
// names have to keep the order of the C++ values.
QStringList Names(const EnumNames& names) {
  QStringList list;
  for (QStringView n : names.names()) list << n.toString();
  return list;
}

}  // namespace

// The data manager is copied to the base class, not moved, because the body still reads the
// current user from it.
TdwsQORQueryUnit::TdwsQORQueryUnit(std::shared_ptr<vix::opf::IOPF> dataManager)
    : TdwsVIXQueryUnit(dataManager, QStringLiteral("QOR.Query")) {
  // The cast gives null when the current user is no TBOSysUser. rights_ then stays empty, which
  // Shows and Description both read as no restriction by field.
  user_ = std::dynamic_pointer_cast<TBOSysUser>(dataManager->GetCurrentUser());
  if (user_) {
    rights_ = std::make_unique<TUserRights>(RightsOf(*user_));
    // Clamped because the value indexes the five names of timeFormats below, where anything
    // outside 0..4 would read past the list.
    timeFormat_ = std::clamp(user_->Options().TimeFmt(), 0, 4);
  }
  auto& unit = *Unit();
  // This loop has to run before the Declare methods, since they look classes up by name and use
  // the result without a null check. The array type made for each class is what lets getters
  // return lists such as TArrayOfTBOTooleping.
  for (const TClassRow& row : kClasses) {
    if (row.Ancestor)
      AddBOClass(QString::fromLatin1(row.Name), QString::fromLatin1(row.Ancestor), row.ClassID);
    else
      BindBOClass(QString::fromLatin1(row.Name), row.ClassID);
    unit.arrayOf(QString::fromLatin1(row.Name));
  }

  auto& db = *unit.findClass(QStringLiteral("TVIXDatabase"));
  // A constant's name is the common prefix plus the row's suffix, so a new row in the name table
  // becomes a script constant without a change here.
  for (const TReportName& n : BOKindNames())
    db.constant(BOKindPrefix.toString() + n.Suffix.toString(), kInteger, Value::Int(n.Value));
  for (const TReportName& n : CalcHandleNames())
    db.constant(CalcHandlePrefix.toString() + n.Suffix.toString(), kInteger, Value::Int(n.Value));
  db.constant(QStringLiteral("VIX_HANDLE_Planeering_Plaan"), kInteger, Value::Int(1));
  db.constant(QStringLiteral("VIX_HANDLE_Planeering_Graafik"), kInteger, Value::Int(2));
  db.constant(QStringLiteral("VIX_HANDLE_Planeering_Import"), kInteger, Value::Int(3));

  // The order has to match TTimeFormatKind, because vix_FormatMinutes casts the script's ordinal
  // straight to it. The user's own format is the default argument: timeFormat_ 2 makes it
  // tfMinutes.
  const QStringList timeFormats = {QStringLiteral("tfTime"), QStringLiteral("tfHours"), QStringLiteral("tfMinutes"),
                                   QStringLiteral("tfShortTime"), QStringLiteral("tfShortHours")};
  unit.enumeration(QStringLiteral("vixTimeFormat"), timeFormats);
  unit.enumeration(QStringLiteral("TTegevuseLiik"), Names(enumNames<TTegevuseLiik>()));
  unit.enumeration(QStringLiteral("TKuupaevaTyyp"), Names(enumNames<TPaevaTyyp>()));
  unit.enumeration(QStringLiteral("TNHMeetodiLiik"), Names(enumNames<TNormHMeetod>()));
  unit.enumeration(QStringLiteral("TSummaLiik"), Names(enumNames<TCalcVarKind>()));
  unit.function(QStringLiteral("vix_FormatMinutes"),
                {{QStringLiteral("Minutid"), kInteger},
                 {QStringLiteral("Format"), QStringLiteral("vixTimeFormat"), std::nullopt, timeFormats[timeFormat_]}},
                kString, [](HostCall& c) {
                  // Works on a copy, so fixing the separators to a colon and a comma does not
                  // alter the program's shared format settings.
                  vix::lib::TFormatSettings fs = vix::lib::FormatSettings();
                  fs.TimeSeparator = QLatin1Char(':');
                  fs.DecimalSeparator = QLatin1Char(',');
                  return Value::Str(vix::lib::MinutesToText(static_cast<int>(c.arg(0).i()),
                                                            static_cast<vix::lib::TTimeFormatKind>(c.arg(1).i()), fs));
                });
  DeclarePeople();
  DeclareRegisters();
  DeclareSchedule();
}

// Defined here, where TUserRights is a complete type, as deleting the object held by rights_
// requires.
TdwsQORQueryUnit::~TdwsQORQueryUnit() = default;

// The field check shared by the getters of people, contracts and annexes and by the person's
// description. Without rights_ it answers true for any field.
bool TdwsQORQueryUnit::Shows(TToolepinguAndmevali field) const {
  return !rights_ || rights_->TootajaValjad().contains(field);
}

void TdwsQORQueryUnit::DeclarePeople() {
  auto& unit = *Unit();
  // Builds a getter from a field and a reader. The returned lambda takes both by value because it
  // outlives this call, and it holds this, so the unit must live as long as scripts can call it. A
  // hidden field gives the same empty text as a missing person.
  auto text = [this](TToolepinguAndmevali field, auto read) {
    return [this, field, read](HostCall& c) {
      auto isik = BOOf<TBOIsik>(c);
      return Value::Str(isik && Shows(field) ? read(*isik) : QString());
    };
  };
  auto& isik = *unit.findClass(QStringLiteral("TBOIsik"));
  isik.method(QStringLiteral("GetEesnimi"), {}, kString, text(coltEesnimi, [](TBOIsik& i) { return i.Eesnimi(); }));
  isik.method(QStringLiteral("GetPerenimi"), {}, kString, text(coltPerenimi, [](TBOIsik& i) { return i.Perenimi(); }));
  isik.method(QStringLiteral("GetIsikukood"), {}, kString,
              text(coltIsikukood, [](TBOIsik& i) { return i.Isikukood(); }));
  isik.method(QStringLiteral("GetKood"), {}, kString, text(coltIsikExtID, [](TBOIsik& i) { return i.Kood(); }));
  isik.method(QStringLiteral("GetToolepingud"), {{QStringLiteral("Kuupaev"), kInteger, Value::Int(UnassignedDate)}},
              QStringLiteral("TArrayOfTBOTooleping"), [this](HostCall& c) {
                std::vector<Value> items;
                if (auto person = BOOf<TBOIsik>(c)) {
                  const auto day = static_cast<vix::TIntDate>(c.arg(0).i());
                  auto list = person->GetLepingud();
                  for (int k = 0; k < list->GetCount(); ++k) {
                    auto leping = list->GetItem(k);
                    // The default UnassignedDate accepts any contract. Otherwise both ends count
                    // as valid days, and an end of NoDate leaves the contract open.
                    const bool valid =
                        day == UnassignedDate ||
                        (leping->Alates() <= day && (leping->Kuni() == vix::NoDate || leping->Kuni() >= day));
                    // A contract not valid on the day leaves nil in its place, so the array has
                    // one entry per contract and scripts must test an entry before using it.
                    items.push_back(valid ? ScriptObjectFor(c, 2, vix::opf::IdOf(leping)) : vix::script::NilValue());
                  }
                }
                return HostCall::newArray(std::move(items));
              });

  auto& leping = *unit.findClass(QStringLiteral("TBOTooleping"));
  auto lepText = [this](TToolepinguAndmevali field, auto read) {
    return [this, field, read](HostCall& c) {
      auto l = BOOf<TBOTooleping>(c);
      return Value::Str(l && Shows(field) ? read(*l) : QString());
    };
  };
  // Like lepText, but a hidden or missing date is UnassignedDate, which scripts can tell from a
  // real day.
  auto lepDay = [this](TToolepinguAndmevali field, auto read) {
    return [this, field, read](HostCall& c) {
      auto l = BOOf<TBOTooleping>(c);
      return Value::Int(l && Shows(field) ? read(*l) : UnassignedDate);
    };
  };
  // The link to the person is not tied to a field right; the person's own getters check theirs
  // when the script reads them.
  leping.method(QStringLiteral("GetIsik"), {}, QStringLiteral("TBOIsik"), [this](HostCall& c) {
    auto l = BOOf<TBOTooleping>(c);
    return l ? ScriptObjectFor(c, 1, IdOrZero(l->Isik())) : vix::script::NilValue();
  });
  leping.method(QStringLiteral("GetLepingulisad"), {}, QStringLiteral("TArrayOfTBOLepinguLisa"), [this](HostCall& c) {
    std::vector<Value> items;
    if (auto l = BOOf<TBOTooleping>(c)) {
      auto lisad = l->GetLisad();
      for (int k = 0; k < lisad->GetCount(); ++k)
        items.push_back(ScriptObjectFor(c, 3, vix::opf::IdOf(lisad->GetItem(k))));
    }
    return HostCall::newArray(std::move(items));
  });
  leping.method(QStringLiteral("GetKehtivLepingulisa"), {{QStringLiteral("Kuupaev"), kInteger}},
                QStringLiteral("TBOLepinguLisa"), [this](HostCall& c) {
                  auto l = BOOf<TBOTooleping>(c);
                  if (!l) return vix::script::NilValue();
                  const auto day = static_cast<vix::TIntDate>(c.arg(0).i());
                  auto lisad = l->GetLisad();
                  // Searches from the end, so when two annexes cover the day, the one later in the
                  // list wins. NoDate at either end means no limit on that side, and nil is
                  // returned when none fits.
                  for (int k = lisad->GetCount() - 1; k >= 0; --k) {
                    auto lisa = lisad->GetItem(k);
                    if ((lisa->Alates() == vix::NoDate || lisa->Alates() <= day) &&
                        (lisa->Kuni() == vix::NoDate || lisa->Kuni() >= day))
                      return ScriptObjectFor(c, 3, vix::opf::IdOf(lisa));
                  }
                  return vix::script::NilValue();
                });
  leping.method(QStringLiteral("GetKood"), {}, kString, lepText(coltLepKood, [](TBOTooleping& l) { return l.Kood(); }));
  leping.method(QStringLiteral("GetUksekood"), {}, kString,
                lepText(coltUksekood, [](TBOTooleping& l) { return l.Uksekood(); }));
  leping.method(QStringLiteral("GetAlates"), {}, kInteger,
                lepDay(coltLepAlates, [](TBOTooleping& l) { return l.Alates(); }));
  leping.method(QStringLiteral("GetKuni"), {}, kInteger, lepDay(coltLepKuni, [](TBOTooleping& l) { return l.Kuni(); }));

  auto& lisa = *unit.findClass(QStringLiteral("TBOLepinguLisa"));
  // The caller names the empty value because it depends on the meaning: dates use UnassignedDate,
  // lengths and month numbers 0. The cast brings readers with different integer types to one
  // result type.
  auto lisaInt = [this](TToolepinguAndmevali field, auto read, std::int64_t empty) {
    return [this, field, read, empty](HostCall& c) {
      auto l = BOOf<TBOToolepinguLisa>(c);
      return Value::Int(l && Shows(field) ? static_cast<std::int64_t>(read(*l)) : empty);
    };
  };
  // Builds getters for objects an annex refers to. classID must be the kClasses id of the declared
  // return type, such as 5 for TBOAllyksus, since it selects the script class of the wrapped
  // object. An empty reference is passed on as ID 0.
  auto lisaRef = [this](TToolepinguAndmevali field, int classID, auto read) {
    return [this, field, classID, read](HostCall& c) {
      auto l = BOOf<TBOToolepinguLisa>(c);
      return l && Shows(field) ? ScriptObjectFor(c, classID, IdOrZero(read(*l))) : vix::script::NilValue();
    };
  };
  lisa.method(QStringLiteral("GetKood"), {}, kString, [this](HostCall& c) {
    auto l = BOOf<TBOToolepinguLisa>(c);
    return Value::Str(l && Shows(coltLisaKood) ? l->Kood() : QString());
  });
  lisa.method(QStringLiteral("GetTooleping"), {}, QStringLiteral("TBOTooleping"), [this](HostCall& c) {
    auto l = BOOf<TBOToolepinguLisa>(c);
    return l ? ScriptObjectFor(c, 2, IdOrZero(l->Tooleping())) : vix::script::NilValue();
  });
  lisa.method(QStringLiteral("GetAllyksus"), {}, QStringLiteral("TBOAllyksus"),
              lisaRef(coltAllyksus, 5, [](TBOToolepinguLisa& l) { return vix::opf::IBaseBO(l.Allyksus()); }));
  lisa.method(QStringLiteral("GetAmet"), {}, QStringLiteral("TBOAmet"),
              lisaRef(coltAmet, 4, [](TBOToolepinguLisa& l) { return vix::opf::IBaseBO(l.Amet()); }));
  lisa.method(QStringLiteral("GetNormtundideMeetod"), {}, QStringLiteral("TBONormHMeetod"),
              lisaRef(coltNormHMeetod, 16, [](TBOToolepinguLisa& l) { return vix::opf::IBaseBO(l.NormHMeetod()); }));
  lisa.method(QStringLiteral("GetTootundideMeetod"), {}, QStringLiteral("TBOTooHMeetod"),
              lisaRef(coltTooHMeetod, 18, [](TBOToolepinguLisa& l) { return vix::opf::IBaseBO(l.TooHMeetod()); }));
  lisa.method(QStringLiteral("GetKoormus"), {}, kFloat, [this](HostCall& c) {
    auto l = BOOf<TBOToolepinguLisa>(c);
    // The raw amount is a scaled integer; converting it to double before dividing by the scale
    // keeps the fraction.
    return Value::Float(l && Shows(coltKoormus) ? static_cast<double>(l->Koormus().raw) / vix::Currency::Scale : 0.0);
  });
  lisa.method(QStringLiteral("GetNormpaevaPikkus"), {}, kInteger,
              lisaInt(
                  coltNormpaev, [](TBOToolepinguLisa& l) { return l.NormpaevaH(); }, 0));
  lisa.method(QStringLiteral("GetAlates"), {}, kInteger,
              lisaInt(
                  coltLisaAlates, [](TBOToolepinguLisa& l) { return l.Alates(); }, UnassignedDate));
  lisa.method(QStringLiteral("GetKuni"), {}, kInteger,
              lisaInt(
                  coltLisaKuni, [](TBOToolepinguLisa& l) { return l.Kuni(); }, UnassignedDate));
  lisa.method(QStringLiteral("GetYletundidePeriood"), {}, kInteger,
              lisaInt(
                  coltYleHPeriood, [](TBOToolepinguLisa& l) { return l.YleHPeriood(); }, 0));
  lisa.method(QStringLiteral("GetYleHPAlgKuu"), {}, kInteger,
              lisaInt(
                  coltYleHPerAlgkuu, [](TBOToolepinguLisa& l) { return l.YleHPerAlgkuu(); }, 0));
}

// Adds the getters of the register classes. None of them asks Shows, as the field rights concern
// people, contracts and annexes. When the object is missing they answer nil, false, UnassignedDate
// or the enumeration value 0, depending on the return type.
void TdwsQORQueryUnit::DeclareRegisters() {
  auto& unit = *Unit();
  unit.findClass(QStringLiteral("TBOAmet"))
      ->method(QStringLiteral("GetStruktuur"), {}, QStringLiteral("TBOAmet"), [this](HostCall& c) {
        auto a = BOOf<TBOAmet>(c);
        // The parent has the same class as the child, so a script can climb the structure by
        // repeating the call.
        return a ? ScriptObjectFor(c, 4, IdOrZero(a->Parent())) : vix::script::NilValue();
      });
  auto& allyksus = *unit.findClass(QStringLiteral("TBOAllyksus"));
  allyksus.method(QStringLiteral("GetStruktuur"), {}, QStringLiteral("TBOAllyksus"), [this](HostCall& c) {
    auto a = BOOf<TBOAllyksus>(c);
    return a ? ScriptObjectFor(c, 5, IdOrZero(a->Parent())) : vix::script::NilValue();
  });
  allyksus.method(QStringLiteral("GetAlates"), {}, kInteger, [](HostCall& c) {
    auto a = BOOf<TBOAllyksus>(c);
    return Value::Int(a ? a->Alates() : UnassignedDate);
  });
  allyksus.method(QStringLiteral("GetKuni"), {}, kInteger, [](HostCall& c) {
    auto a = BOOf<TBOAllyksus>(c);
    return Value::Int(a ? a->Kuni() : UnassignedDate);
  });
  const QString kBoolean = QStringLiteral("Boolean");
  unit.findClass(QStringLiteral("TBOTasuliik"))
      ->method(QStringLiteral("GetOnYletunnid"), {}, kBoolean, [](HostCall& c) {
        auto t = BOOf<TBOTasuliik>(c);
        return Value::Bool(t && t->Yletunnid());
      });
  auto& tooliik = *unit.findClass(QStringLiteral("TBOTooliik"));
  tooliik.method(QStringLiteral("GetLiik"), {}, QStringLiteral("TTegevuseLiik"), [](HostCall& c) {
    auto t = BOOf<TBOTooliik>(c);
    // Ordinal 0 stands in for a missing object, so a script cannot tell it from a kind whose
    // ordinal is 0.
    return c.enumValue(QStringLiteral("TTegevuseLiik"), t ? static_cast<int>(t->Liik()) : 0);
  });
  tooliik.method(QStringLiteral("GetOnSysteemne"), {}, kBoolean, [](HostCall& c) {
    auto t = BOOf<TBOTooliik>(c);
    return Value::Bool(t && t->Systeemne());
  });
  tooliik.method(QStringLiteral("GetOnTooaeg"), {}, kBoolean, [](HostCall& c) {
    auto t = BOOf<TBOTooliik>(c);
    return Value::Bool(t && t->AnnabTooH());
  });
  tooliik.method(QStringLiteral("GetVahendabNormtunde"), {}, kBoolean, [](HostCall& c) {
    auto t = BOOf<TBOTooliik>(c);
    return Value::Bool(t && t->VahendabNormH());
  });
  unit.findClass(QStringLiteral("TBOAnalyytikaKood"))
      ->method(QStringLiteral("GetKlass"), {}, QStringLiteral("TBOAnalyytikaKlass"), [this](HostCall& c) {
        auto k = BOOf<TBOAnalyytikaKood>(c);
        return k ? ScriptObjectFor(c, 31, IdOrZero(k->Category())) : vix::script::NilValue();
      });
  unit.findClass(QStringLiteral("TBOKalender"))
      ->method(QStringLiteral("GetKuupaevaTyyp"), {{QStringLiteral("Kuupaev"), kInteger}},
               QStringLiteral("TKuupaevaTyyp"), [](HostCall& c) {
                 auto k = BOOf<TBOKalender>(c);
                 const auto day = static_cast<vix::TIntDate>(c.arg(0).i());
                 return c.enumValue(QStringLiteral("TKuupaevaTyyp"), k ? static_cast<int>(k->GetPaevaTyyp(day)) : 0);
               });
  auto& normMeetod = *unit.findClass(QStringLiteral("TBONormHMeetod"));
  normMeetod.method(QStringLiteral("GetMeetod"), {}, QStringLiteral("TNHMeetodiLiik"), [](HostCall& c) {
    // The script's TBONormHMeetod is TBONormtundideMeetod in C++; with another type here the cast
    // in BOOf would give null and the getter its fallback.
    auto m = BOOf<TBONormtundideMeetod>(c);
    return c.enumValue(QStringLiteral("TNHMeetodiLiik"), m ? static_cast<int>(m->Meetod()) : 0);
  });
  normMeetod.method(QStringLiteral("GetKalender"), {}, QStringLiteral("TBOKalender"), [this](HostCall& c) {
    auto m = BOOf<TBONormtundideMeetod>(c);
    return m ? ScriptObjectFor(c, 15, IdOrZero(m->Kalender())) : vix::script::NilValue();
  });
  auto& summa = *unit.findClass(QStringLiteral("TBOGraafikuSumma"));
  summa.method(QStringLiteral("GetSummaLiik"), {}, QStringLiteral("TSummaLiik"), [](HostCall& c) {
    auto v = BOOf<TBOCalcVar>(c);
    return c.enumValue(QStringLiteral("TSummaLiik"), v ? v->Liik_ORD() : 0);
  });
  summa.method(QStringLiteral("GetArvestaAinultPyhadeGraafikut"), {}, kBoolean, [](HostCall& c) {
    auto v = BOOf<TBOCalcVar>(c);
    // Only the lowest bit is tested: flags 3 give true, flags 2 give false.
    return Value::Bool(v && (v->Flags_ORD() & 1) != 0);
  });
  unit.findClass(QStringLiteral("TBOKasutaja"))
      ->method(QStringLiteral("GetRoll"), {}, QStringLiteral("TBORoll"), [this](HostCall& c) {
        auto u = BOOf<TBOSysUser>(c);
        return u ? ScriptObjectFor(c, 30, IdOrZero(u->Role())) : vix::script::NilValue();
      });
}

// Goes from class id back to the script name using the same table as the constructor, so 24 gives
// "TBOKasutaja"; an id without a row gives an empty string.
QString TdwsQORQueryUnit::ScriptClassName(int classID) const {
  for (const TClassRow& row : kClasses)
    if (row.ClassID == classID) return QString::fromLatin1(row.Name);
  return {};
}

// Text for an object, limited by the user's rights. Without rights_ the base class describes it in
// full. A person is put together here from the permitted fields, while contracts and annexes are
// left to rights_; other classes fall through to the base.
QString TdwsQORQueryUnit::Description(const vix::opf::IBaseBO& bo) {
  if (!rights_) return TdwsVIXQueryUnit::Description(bo);
  // One set serves both calls below, so it names contract parts and annex parts together.
  const TToolepinguAndmevaljad all{coltNimi,     coltLepKood,    coltLepAlates, coltLepKuni,
                                   coltLisaKood, coltLisaAlates, coltLisaKuni};
  if (auto isik = std::dynamic_pointer_cast<TBOIsik>(bo)) {
    QStringList parts;
    if (Shows(coltEesnimi)) parts << isik->Eesnimi();
    if (Shows(coltPerenimi)) parts << isik->Perenimi();
    if (Shows(coltIsikukood)) parts << isik->Isikukood();
    return parts.join(QLatin1Char(' '));
  }
  if (auto leping = std::dynamic_pointer_cast<TBOTooleping>(bo))
    return rights_->ContractDescription(*leping, all).trimmed();
  if (auto lisa = std::dynamic_pointer_cast<TBOToolepinguLisa>(bo))
    return rights_->AnnexDescription(*lisa, all).trimmed();
  return TdwsVIXQueryUnit::Description(bo);
}

// A TBOSysUser gives its own user name; any other object is left to the base class.
QString TdwsQORQueryUnit::UserName(const vix::opf::IBaseBO& user) {
  if (auto u = std::dynamic_pointer_cast<TBOSysUser>(user)) return u->UserName();
  return TdwsVIXQueryUnit::UserName(user);
}

// Registers a factory instead of a finished unit, so the data manager is supplied when a unit is
// made. The constructor reads the time format once, so a changed user option reaches only units
// made afterwards.
void InstallQORQueryUnit(TVIXNOXReportManager& manager) {
  manager.SetQueryUnitFactory([](std::shared_ptr<vix::opf::IOPF> dm) -> std::unique_ptr<vix::rep::TdwsVIXQueryUnit> {
    return std::make_unique<TdwsQORQueryUnit>(std::move(dm));
  });
}

}  // namespace qor
