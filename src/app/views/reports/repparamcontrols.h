#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "lib/setup.h"
#include "lib/types.h"
#include "opf/bo.h"
#include "opf/dm.h"
#include "rep/defsyntax.h"
#include "rep/reportbo.h"

// The controls of a report's own parameters on the tab "&Seaded", without widgets: which
// control each parameter gets, the value it starts with (the definition's default, then the
// user's stored value) and what OK reads back, checks and stores. The generic parameter
// window (views/reports/repparamsgeneric.h) holds one TRepParamControl per asked parameter; its
// widget builds and places the controls and keeps the fields below current.
namespace qor {

// The control a parameter gets, by its type.
enum class TRepParamControlKind {
  Edit,       // rptString: a text edit of MaxLength characters (0: no limit)
  MaskEdit,   // rptString with a mask: the text must match the regular expression Mask
  Spin,       // rptInteger: an integer edit Min..Max, may be empty
  CheckBox,   // rptBoolean: its own caption, no label
  BOEdit,     // rptBO: a read-only picker edit; Tag the chosen object's identity
  ListBox,    // rptBOList: Objects, with "Lisa" and "Kustuta"
  DateEdit,   // rptDate
  MonthEdit,  // rptMonth: Year and Month
  Combo,      // rptList: a fixed list
  EditCombo,  // rptEditList: an editable list; Text
  CheckList,  // rptCheckList: Items with Ticked
  FileEdit,   // rptFileName: an edit of a path, typed or asked by its button (a file to save)
  CustomEdit  // rptCustom: a read-only edit (the analysis levels of CustomKind)
};

struct TRepParamControl {
  int ParamIndex = 0;  // the parameter's index in the report
  TRepParamControlKind Kind = TRepParamControlKind::Edit;
  QString Caption;  // the parameter's caption (with its "&")
  QString Hint;
  // Requirement Checked: the tick box in place of the label, which enables the control.
  bool HasCheck = false;
  bool Checked = false;
  bool Required = false;

  QString Text;  // Edit, MaskEdit, Spin (empty: no value), BOEdit's caption, EditCombo, FileEdit
  QString Mask;  // MaskEdit: a regular expression; BOEdit of calculated variables: kind names
  int MaxLength = 0;
  int Min = 0, Max = 0;
  bool Ticked = false;                     // CheckBox
  vix::TBOID Tag = 0;                      // BOEdit
  vix::opf::TGUID ClassGUID;               // BOEdit, ListBox: the objects' class
  std::vector<vix::opf::IBaseBO> Objects;  // ListBox
  vix::TIntDate Date = vix::NoDate;        // DateEdit
  int Year = 0, Month = 1;                 // MonthEdit
  std::vector<vix::rep::TRepItem> Items;   // Combo, EditCombo, CheckList
  int ItemIndex = -1;                      // Combo, EditCombo
  std::vector<bool> ItemTicked;            // CheckList, by item
  int Rows = 0;                            // Combo: drop-down rows; ListBox, CheckList: visible rows (MinValue)
  QString FileFilter;                      // FileEdit: "description|pattern" pairs
  int FileFilterIndex = 0;
  bool CustomKindValid = false;  // CustomEdit: Items names a TCustomRepParamKind
  vix::rep::TCustomRepParamKind CustomKind = vix::rep::crpkHStruct;
  std::vector<std::uint8_t> Levels;  // CustomEdit: the chosen analysis levels, top first

  // CheckList: moves the item at `index` one place up or down (not past the ends).
  void MoveItem(int index, int delta);
};

// The calculated variables a BOEdit with a kind mask offers: those of the schedule
// ("cvsGraafik") whose kind is named in the comma list `mask` (names that are no kind are
// skipped), in the register's order.
vix::opf::IAnyBOList CalcVarsOfMask(vix::opf::IOPF& dm, const QString& mask);

// Analysis levels packed into an integer: at most 8 levels, 4 bits each, level i at bits 4i.
std::int32_t PackAnalyticsLevels(const std::vector<std::uint8_t>& levels);
// The captions of the analysis levels (TGrAnalyytikaItem 1..9) by ordinal.
QStringList AnalyticsLevelCaptions();

// The analysis levels chosen for an rptCustom control: kept in the control, shown as their
// captions joined by " » ", and packed into the parameter's Value at once.
void ChooseRepParamLevels(TRepParamControl& control, vix::rep::TBOReport& report, std::vector<std::uint8_t> levels);

// The error of a parameter type that has no control: "Tundmatu parameetri tyyp: " + name.
[[noreturn]] void RaiseUnknownParamType(vix::rep::TReportParamType type);

// One control per parameter of `report` whose requirement is not None, in definition order,
// started from the parameter's Value and then from `store` (a stored value that cannot be
// read, such as an identity list that is no comma list of integers, is ignored). Objects
// are read through `dm`; `today` is the month of an rptMonth without a value. Throws the
// report's parameter errors and RaiseUnknownParamType.
std::vector<TRepParamControl> BuildRepParamControls(vix::rep::TBOReport& report, vix::lib::ISetupStore& store,
                                                    vix::opf::IOPF& dm, vix::TIntDate today);

// OK's reading of one control into its parameter's Value and `store`. nullopt when it may go
// on; else the message of a required value that is missing ("Parameetri "<caption>" väärtus
// peab olema määratud!"), with the values read before left in their parameters. Throws
// RaiseUnknownParamType.
std::optional<QString> ReadRepParamControl(const TRepParamControl& control, vix::rep::TBOReport& report,
                                           vix::lib::ISetupStore& store);

}  // namespace qor
