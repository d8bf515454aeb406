#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "views/base/guitypes.h"
#include "views/base/mainwndui.h"

namespace vix::opf {
class IOPF;
}

// The work-kind registers without a window: which register a kind mask opens (work kinds,
// shifts or absence kinds), its columns, caption, editor and cell texts, the list it shows
// and what a new work kind starts with; and the kind rules of the absence-kind dialog.
namespace qor {

// The kind masks of the main window's three registers (bit values of TTegevuseLiik):
// work kinds, shifts, and vacations, sick leaves and absences.
inline constexpr int WorkKindMask = 1 << tlToo;
inline constexpr int ShiftKindMask = 1 << tlVahetus;
inline constexpr int AbsenceKindMask = (1 << tlPuhkus) | (1 << tlHaigus) | (1 << tlPuudumine);

enum class TWorkKindRegisterKind { Work, Shift, Absence };

// The register a mask opens: shifts when it holds tlVahetus, absences when it holds tlPuhkus
// or tlHaigus, otherwise work kinds.
TWorkKindRegisterKind WorkKindRegisterKindOf(int mask);

// The columns: "Nimi" (the rest of the width) and "Tähis" 50, then work kinds "Töö h" 50 and
// "– Norm h" 60; shifts "Algus" 50, "Lõpp" 50 and "Kestus" 60; absences "Liik" 60. The
// property paths are read by WorkKindCellText.
std::vector<TColDefRec> WorkKindRegisterColumns(TWorkKindRegisterKind kind);
// The window caption: "Register «Vahetus»", "Register «Puudumised»"; empty for work kinds,
// whose window keeps the caption of the class.
QString WorkKindRegisterCaption(TWorkKindRegisterKind kind);
// The designed name of the register's editor: "TFDlgVahetusWnd", "TFDlgPuudumineWnd"; empty
// for work kinds (the editor of class 7).
QString WorkKindRegisterEditorName(TWorkKindRegisterKind kind);

// A cell of the registers: "Algus" AlgMinut as a clock, "Lopp" AlgMinut + Kestus as a time
// of day (empty both for AlgMinut -1), "KestusText" Kestus through `minutesToText` (the
// user's time format), "LiikText" "Puhkus", "Haigusleht" or "Puudumine" (empty for other
// kinds); any other path is the work kind's property text.
QString WorkKindCellText(TBOTooliik& kind, const QString& propPath, QString (*minutesToText)(int minutes));

// What the register's list holds: the kinds of the mask with the three conditions (0 false,
// 1 true, 2 either) by name, completed. `dm` must be the program's data manager; another
// raises vix::Exception "TFDlgRegListToodWnd: the data manager lists no work types".
vix::opf::IAnyBOList WorkKindRegisterList(vix::opf::IOPF& dm, const TWorkKindRegisterArgs& args);

// A new work kind of the register, before its editor opens: shifts tlVahetus; absences
// tlPuhkus, not work hours, reducing norm hours; work kinds as made.
void ApplyNewWorkKindDefaults(TBOTooliik& kind, TWorkKindRegisterKind register_);

// The absence-kind dialog's kind combo: "Puhkus", "Haigus", "Puudumine" in this order.
struct TAbsenceKind {
  QString Caption;
  TTegevuseLiik Liik;
  std::int32_t DefaultColor;  // the colour combo's default for the kind (TColor, 0x00BBGGRR)
  bool VahendabNormH;         // the norm-hours box after choosing the kind
};
const std::vector<TAbsenceKind>& AbsenceKinds();
// The combo index of a stored kind; a kind that is no absence raises vix::Exception
// "Tundmatu tooliigi klass " + the kind's number.
int AbsenceKindIndex(TTegevuseLiik liik);

}  // namespace qor
