#pragma once
#include "views/reports/repparamsgeneric.h"

// The PDF report parameter window without its widget: the PDF writer's paper sizes, the
// non-printable area, the page layout and the page mode; and the schedule reports' window,
// which adds the choice of a saved plan.
namespace qor {

class TRepParamsPDFModel : public TRepParamsGenericModel {
 public:
  using TRepParamsGenericModel::TRepParamsGenericModel;

  // The base's set-up, then the six paper sizes ("A7" .. "Letter", values 1..6, A4
  // selected), the layouts and modes, the non-printable area 2 mm.
  void InitWindow() override;

  bool ChBNoMarginsInside = true;
  TRepCombo CBPageLayout, CBPageMode;
  vix::rep::TPageSides NP{2, 2, 2, 2};  // NPLft, NPTop, NPRgt, NPBtm

  static const std::array<QString, 4>& NonPrintableKeys();

  vix::rep::TPageSides NonPrintable() const override { return NP; }
  bool NoMarginsInside() const override { return ChBNoMarginsInside; }
  std::int32_t PageLayout() const override { return CBPageLayout.Value().toInt(); }
  std::int32_t PageMode() const override { return CBPageMode.Value().toInt(); }
  bool IsPDFWindow() const override { return true; }

 protected:
  void LoadReportSettings(vix::lib::ISetupStore& store) override;
  void SaveReportSettings(vix::lib::ISetupStore& store) override;
};

class TRepParamsGraafikModel : public TRepParamsPDFModel {
 public:
  using TRepParamsPDFModel::TRepParamsPDFModel;

  // The PDF window's set-up, then the reserved plan of identity 2.
  void InitWindow() override;

  // A saved plan (class 50) is kept and its name shown; anything else clears both.
  void SetSnapshotName(const vix::opf::IBaseBO& plan);
  vix::opf::IBaseBO GetSnapshotName() const override { return snapshotName_; }
  // The kept plan's name; empty without one.
  QString CEGraafik() const;

 private:
  vix::opf::IBaseBO snapshotName_;
};

}  // namespace qor
