#pragma once
#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exchange/basedataimporter.h"
#include "exchange/passindex.h"
#include "model/registers.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "schedule/grimportinfo.h"
#include "schedule/userrights.h"

// The importer of schedule activities: each row one activity of one employment contract,
// into the live schedule or into a plan.
namespace qor {

// Fields, in order: 0 "Töölepingu tunnus" ("tooleping", "uksekood"; required), 1 "Alghetk"
// (DateTime, required), 2 "Lõpphetk" ("lopphetk"; DateTime, required for the end kind 0),
// 3 "Tegevuse kestus" ("kestus"; Word, required for the end kind 1), 4 "Tegevuse tunnus"
// ("tegevus"; required), 5 "Tasuliigi tunnus" ("tasuliik"), 6 "Allüksuse tunnus"
// ("alluksus", "allyksus"), 7 "Analüütika" ("analyytika").
//
// The target plan given at creation decides the items made: schedule items (class 8) for
// the reserved plan name 2 (the live schedule), plan items (class 12) with the check that
// the person is free in that plan for any other.
//
// Options (setup keys of [setup], defaults in brackets): tooleping contract key (0 the
// contract number Kood, 1 the door code Uksekood) [0]; tegevus, tasuliik, allyksus the work
// type, pay type and subunit key (0 name, 1 code) [1]; tegevuseLopp the end kind (0 an end
// time, 1 a duration in minutes) [0]; lisaGraafikusse put an activity inside a stored item
// of its day when one holds it [0]; KustutaGraafik delete a month's live schedule when its
// plan is confirmed [0]; asendaHPR an activity may replace a "Haigusperioodi reserveering"
// root item it overlaps [0]; analyytikaEraldaja the first character separates analytics
// codes ["+"]; PlaanAct the plan action (0 none, 1 always confirm, 2 confirm where not
// confirmed yet; other values ignored) [0]; PlaneeringuNimi the plan to confirm, read for
// the plan actions 1 and 2 (the plan name of that name other than 2 when exactly one,
// else none; empty keeps it).
//
// A row pass (BeginImport, ImportRow per row, EndImport) checks each row as it comes,
// nests activities into the shifts of the same run or of the stored schedule, and after
// the last row validates every accepted activity again (" --- JARELKONTROLL ---"),
// removing those that fail and those of one contract that overlap each other. The save
// (SaveSelected) hands the importer to the schedule manager as IGraafikImportInfo: one
// transaction that deletes the replaced items, confirms the plans and writes the items.
//
// Into the live schedule a row writes only what the user's role may edit today (the day of
// the importer's clock), as the month grid and the wizards allow it: the row's day, the
// day of a stored shift it would join, the first day of a month whose schedule a
// confirmation deletes, and the day of a sick-period reservation it would replace. A row
// that would write before the role's days back (or without the right to enter schedules)
// is logged with the rights' refusal ("Sinu roll ei luba muuta graafikuid enne kuupäeva
// dd.mm.yyyy.", "Sinu roll ei luba graafikuid sisestada.") and stays out.
//
// Releasing the importer refreshes the rejected items, then every imported one.
class TGraafikImporter : public TBaseDataImporter, public IGraafikImportInfo {
 public:
  // The field indices.
  enum : int {
    fTooleping = 0,
    fAlghetk,
    fLopphetk,
    fKestus,
    fTegevus,
    fTasuliik,
    fAllyksus,
    fAnalyytika,
  };
  // The longest activity in minutes (a day and a half).
  static constexpr int kMaxKestus = 2160;

  // `targetPlan`: a plan name (class 50); nullptr stands for the live schedule.
  TGraafikImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager, IBOSnapshotName targetPlan);
  ~TGraafikImporter() override;

  // -- The target.
  const IBOSnapshotName& TargetPlan() const { return target_; }
  // Whether the target is the live schedule (the reserved plan name 2).
  bool IsLiveTarget() const { return live_; }
  // 8 for the live schedule, else 12.
  int ItemClassID() const { return itemClass_; }

  // -- Options.
  int ToolepingKey() const { return toolepingKey_; }
  void SetToolepingKey(int key) { toolepingKey_ = key; }
  int TegevusKey() const { return tegevusKey_; }
  void SetTegevusKey(int key) { tegevusKey_ = key; }
  int TasuliikKey() const { return tasuliikKey_; }
  void SetTasuliikKey(int key) { tasuliikKey_ = key; }
  int AllyksusKey() const { return allyksusKey_; }
  void SetAllyksusKey(int key) { allyksusKey_ = key; }
  int TegevuseLopp() const { return tegevuseLopp_; }
  void SetTegevuseLopp(int kind) { tegevuseLopp_ = kind; }
  bool LisaGraafikusse() const { return lisaGraafikusse_; }
  void SetLisaGraafikusse(bool value) { lisaGraafikusse_ = value; }
  bool KustutaGraafik() const { return kustutaGraafik_; }
  void SetKustutaGraafik(bool value) { kustutaGraafik_ = value; }
  bool AsendaHPR() const { return asendaHPR_; }
  void SetAsendaHPR(bool value) { asendaHPR_ = value; }
  QChar AnalyytikaEraldaja() const { return eraldaja_; }
  void SetAnalyytikaEraldaja(QChar value) { eraldaja_ = value; }
  // 0, 1 or 2; another value leaves the action as it was.
  int PlaanAct() const { return plaanAct_; }
  void SetPlaanAct(int action);
  const IBOSnapshotName& PlanToConfirm() const { return planToConfirm_; }
  void SetPlanToConfirm(const IBOSnapshotName& plan) { planToConfirm_ = plan; }
  // The plan names other than the reserved name 2, by Name ascending: what the plan
  // chooser offers.
  std::vector<IBOSnapshotName> PlanChoices() const;
  // The plan name called `name` whose identity is not `exceptId`, when exactly one is;
  // nullptr otherwise.
  static IBOSnapshotName FindPlanName(TDataMngrFireBirdUIB& dm, const QString& name, int exceptId);

  // Field 2 is required for the end kind 0, field 3 for the end kind 1.
  bool IsRequired(int index) const override;
  int HasOptions() const override { return 7; }
  // The label width becomes the caption width of "Tööleping&u tunnus"; the option rows
  // "Tööleping&u tunnus" ("Töölepingu number", "Uksekood"), "Tegevuse &lõpp" ("Lõpphetk
  // (kuupäev ja kellaaeg)", "Kestus (tegevuse pikkus minutites)"), "&Tegevuse tunnus",
  // "Ta&suliigi tunnus", "&Allüksuse tunnus" ("Nimi", "Kood" each); for the live target the
  // row "&Planeering" ("ignoreeri" 0, "kui ei ole siis kinnita" 2, "kinnita alati
  // (vajadusel tühista olemasolev)" 1; 150 wide) with a plan chooser 6 pixels to its right
  // (PlanChoices, the plan to confirm shown), and below it the check box "Planeeringu
  // kinnitamisel kustuta olemasolev graafik" (left 10, top + 8; top grows by its height +
  // 5); then the check boxes "Võimalusel lisa tegevus olemasolevasse graafikusse" and
  // "Asenda \"Haigusperioodi reserveering\" imporditava graafikuga" (left 10, top + 8, top
  // growing by the height + 8 each). The delete box and the chooser are enabled for the
  // plan actions 1 and 2 only (the box cleared when disabled); the add-to-schedule box
  // unless the delete box is checked with the plan action 1 (cleared when disabled).
  void BuildOptions(TImportOptionPanel& panel, int& top, int labelWidth) override;
  // Takes the replace option from its box; false for the live target with a plan action
  // and no plan to confirm.
  bool CanImport(TImportOptionPanel& panel) override;
  void ReadSetup(const QString& fileName) override;
  // The door code of contract key 1.
  std::vector<TPersonalDataUse> PersonalDataUses() const override;

  // The item class's GUID (8 or 12).
  vix::opf::TGUID ImportClass() const override;
  void BeginImport() override;
  void ImportRow(const TFieldArray& fields, vix::opf::IBaseBO& bo) override;
  // The post-check, then the selection.
  void EndImport() override;

  // Items the rows made and rejected (kept as containers of later rows of the pass).
  const std::vector<IBOGraafikuItem>& RejectedItems() const { return rejected_; }

  // -- What the schedule manager's save reads (over the selected items).
  int GetItemClassID() const override { return itemClass_; }
  vix::opf::IBOList<TBOGraafikuItem> GetItems() const override;
  IBOSnapshotName GetPlanName() const override { return target_; }
  TPlanAction GetPlanAction() const override { return static_cast<TPlanAction>(plaanAct_); }
  IBOSnapshotName GetPlanToConfirm() const override { return planToConfirm_; }
  bool GetKustutaGraafik() const override { return kustutaGraafik_; }
  // nullptr when the replace option was off when the pass began.
  vix::opf::IBOList<TBOGraafikuItem> GetReplacedItems() const override { return replaced_; }

  // The analytics column split into codes: at `separator` and at any character up to the
  // blank; runs of separators give no empty part; a part in double quotation marks may
  // hold separators and blanks, a doubled mark in it standing for one.
  static QStringList SplitAnalyytika(const QString& text, QChar separator);

 private:
  struct TRow;
  // Steps of a row; each answers false when the row ended.
  // Nests the row's item into `container` (its start relative to it, the container's date);
  // false, nothing nested, when the container already has an equal child.
  bool NestInto(TRow& row, const IBOGraafikuItem& container);
  bool NestIntoImported(TRow& row, const TFieldArray& fields);
  bool NestIntoStored(TRow& row, const TFieldArray& fields, vix::opf::IBaseBO& bo);
  // The refusal of writing the live schedule of `day` (RoleDayRefusal for the role of
  // the pass); empty when allowed and for a plan.
  QString DayRefusal(vix::TIntDate day) const;
  // Whether confirm-and-delete applies to the contract's month (the delete option aside).
  bool ConfirmsMonth(TBOTooleping& leping, vix::TIntDate day);
  // A validation that failed with exactly one entry, an overlap with another item: that item.
  static IBOGraafikuItem SoleOverlap(const vix::opf::IBOValidityInfoList& errors);
  void Reject(const IBOGraafikuItem& item);
  void Accept(const IBOGraafikuItem& item);
  void RefreshRejected() noexcept;
  void PostCheck();
  IBOGraafikuItem NewItem();

  IBOSnapshotName target_;
  bool live_;
  int itemClass_;
  int toolepingKey_ = 0;
  int tegevusKey_ = 1;
  int tasuliikKey_ = 1;
  int allyksusKey_ = 1;
  int tegevuseLopp_ = 0;
  bool lisaGraafikusse_ = false;
  bool kustutaGraafik_ = false;
  bool asendaHPR_ = false;
  QChar eraldaja_ = u'+';
  int plaanAct_ = 0;
  IBOSnapshotName planToConfirm_;

  // Option descriptors of the last BuildOptions (indices in its panel; -1: none).
  int planOption_ = -1;
  int chooserOption_ = -1;
  int deleteOption_ = -1;
  int addOption_ = -1;
  int replaceOption_ = -1;

  // The look-ups of a pass, by their key texts.
  TPassIndex<TBOTooleping> contracts_{false};
  TPassIndex<TBOTooliik> workTypes_{false};
  TPassIndex<TBOTasuliik> payTypes_{false};
  TPassIndex<TBOAllyksus> subunits_{false};
  TPassIndex<TBOAnalyytikaKood> codes_{false};
  // The user's rights and today, read when a pass into the live schedule begins.
  std::optional<TUserRights> rights_;
  vix::TIntDate today_ = vix::NoDate;
  // Plan states of the plan to confirm by (contract, month number).
  std::map<std::pair<const TBOTooleping*, int>, bool> confirms_;

  // This pass's imported and rejected activities by contract, in the order they came.
  std::unordered_map<const TBOTooleping*, std::vector<IBOGraafikuItem>> importedBy_;
  std::unordered_map<const TBOTooleping*, std::vector<IBOGraafikuItem>> rejectedBy_;
  std::vector<IBOGraafikuItem> rejected_;
  vix::opf::IBOList<TBOGraafikuItem> replaced_;
  std::unordered_set<const TBOGraafikuItem*> replacedSet_;
};

}  // namespace qor
