/*
 * Decides how one register window serves work kinds, shifts and absences. WorkKindRegisterKindOf
 * turns the kind mask into a register kind, which then selects the columns, caption, editor and
 * the defaults of a new entry. The column paths lead to WorkKindCellText, which computes some
 * cells itself and reads the others as properties. The absence table at the end serves the
 * absence-kind dialog, where a table position is the combo index.
 */
#include "views/registers/workkindregister.h"

#include "dm/dm.h"
#include "lib/exception.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "views/registers/registerdlgrules.h"

namespace qor {

TWorkKindRegisterKind WorkKindRegisterKindOf(int mask) {
  // Tested first, so a mask holding both shift and absence bits opens shifts. A mask of
  // tlPuudumine alone matches neither test and opens work kinds.
  if (mask & (1 << tlVahetus)) return TWorkKindRegisterKind::Shift;
  if (mask & ((1 << tlPuhkus) | (1 << tlHaigus))) return TWorkKindRegisterKind::Absence;
  return TWorkKindRegisterKind::Work;
}

std::vector<TColDefRec> WorkKindRegisterColumns(TWorkKindRegisterKind kind) {
  std::vector<TColDefRec> columns{{QStringLiteral("Nimi"), QStringLiteral("Name"), -1},
                                  {QStringLiteral("Tähis"), QStringLiteral("Kood"), 50}};
  switch (kind) {
    case TWorkKindRegisterKind::Shift:
      // Algus, Lopp, KestusText and LiikText are not read as properties; WorkKindCellText compares
      // these exact strings, so a path renamed here must be renamed there too.
      columns.push_back({QStringLiteral("Algus"), QStringLiteral("Algus"), 50});
      columns.push_back({QStringLiteral("Lõpp"), QStringLiteral("Lopp"), 50});
      columns.push_back({QStringLiteral("Kestus"), QStringLiteral("KestusText"), 60});
      break;
    case TWorkKindRegisterKind::Absence:
      columns.push_back({QStringLiteral("Liik"), QStringLiteral("LiikText"), 60});
      break;
    case TWorkKindRegisterKind::Work:
      columns.push_back({QStringLiteral("Töö h"), QStringLiteral("AnnabTooH"), 50});
      columns.push_back({QStringLiteral("– Norm h"), QStringLiteral("VahendabNormH"), 60});
      break;
  }
  return columns;
}

QString WorkKindRegisterCaption(TWorkKindRegisterKind kind) {
  switch (kind) {
    case TWorkKindRegisterKind::Shift:
      return QStringLiteral("Register «Vahetus»");
    case TWorkKindRegisterKind::Absence:
      return QStringLiteral("Register «Puudumised»");
    case TWorkKindRegisterKind::Work:
      break;
  }
  return {};
}

QString WorkKindRegisterEditorName(TWorkKindRegisterKind kind) {
  switch (kind) {
    case TWorkKindRegisterKind::Shift:
      return QStringLiteral("TFDlgVahetusWnd");
    case TWorkKindRegisterKind::Absence:
      return QStringLiteral("TFDlgPuudumineWnd");
    case TWorkKindRegisterKind::Work:
      break;
  }
  return {};
}

QString WorkKindCellText(TBOTooliik& kind, const QString& propPath, QString (*minutesToText)(int minutes)) {
  // An AlgMinut of -1 means no start time, which leaves start and end empty; the duration below is
  // shown regardless.
  if (propPath == QLatin1String("Algus")) return kind.AlgMinut() == -1 ? QString() : ClockText(kind.AlgMinut());
  if (propPath == QLatin1String("Lopp"))
    return kind.AlgMinut() == -1 ? QString() : ClockText(kind.AlgMinut() + kind.Kestus());
  if (propPath == QLatin1String("KestusText")) return minutesToText(kind.Kestus());
  if (propPath == QLatin1String("LiikText")) {
    switch (kind.Liik()) {
      case tlPuhkus:
        return QStringLiteral("Puhkus");
      case tlHaigus:
        return QStringLiteral("Haigusleht");
      case tlPuudumine:
        return QStringLiteral("Puudumine");
      default:
        return {};
    }
  }
  return kind.GetPropertyText(propPath);
}

vix::opf::IAnyBOList WorkKindRegisterList(vix::opf::IOPF& dm, const TWorkKindRegisterArgs& args) {
  // GetWorkTypes is called on the concrete data manager class, so the interface is cast down first
  // and a null result is refused before use.
  auto* qor = dynamic_cast<TDataMngrFireBirdUIB*>(&dm);
  if (!qor) throw vix::Exception(QStringLiteral("TFDlgRegListToodWnd: the data manager lists no work types"));
  const vix::opf::IAnyBOList list = qor->GetWorkTypes(static_cast<std::uint16_t>(args.KindMask), args.Systeemne,
                                                      args.VahendabTooH, args.VahendabNormH);
  vix::opf::ReloadBOs(dm, list);  // what the database holds now, also of kinds read before
  return list;
}

void ApplyNewWorkKindDefaults(TBOTooliik& kind, TWorkKindRegisterKind register_) {
  switch (register_) {
    case TWorkKindRegisterKind::Shift:
      kind.Liik.Set(tlVahetus);
      break;
    case TWorkKindRegisterKind::Absence:
      // Has to agree with the tlPuhkus row of AbsenceKinds, whose norm-hours flag is also true, so
      // that a new entry starts as if the user had chosen that kind.
      kind.Liik.Set(tlPuhkus);
      kind.AnnabTooH.Set(false);
      kind.VahendabNormH.Set(true);
      break;
    case TWorkKindRegisterKind::Work:
      break;
  }
}

// The row order is the combo order, and AbsenceKindIndex returns positions in it, so moving a row
// moves the combo entry. The static vector is built once, which keeps the returned reference
// valid.
const std::vector<TAbsenceKind>& AbsenceKinds() {
  static const std::vector<TAbsenceKind> kinds{
      {QStringLiteral("Puhkus"), tlPuhkus, 0xC0DCC0, true},
      {QStringLiteral("Haigus"), tlHaigus, 0xFFCCCC, true},
      {QStringLiteral("Puudumine"), tlPuudumine, 0xCDCDCD, false},
  };
  return kinds;
}

// Finds the position by kind, for instance 2 for tlPuudumine. Throwing instead of returning -1
// means a caller never gets an index outside the list.
int AbsenceKindIndex(TTegevuseLiik liik) {
  const auto& kinds = AbsenceKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i].Liik == liik) return static_cast<int>(i);
  throw vix::Exception(QStringLiteral("Tundmatu tooliigi klass ") + QString::number(static_cast<int>(liik)));
}

}  // namespace qor
