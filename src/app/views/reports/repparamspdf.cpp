/*
 * Fills, loads and saves the choices of the PDF report window, and keeps the saved plan that
 * schedule reports add to them. InitWindow must run before settings are loaded, because loading
 * selects entries by index in lists that InitWindow fills. Each override calls its base first, so
 * the generic settings are handled before the PDF ones. Loading and saving share the same keys.
 */
#include "views/reports/repparamspdf.h"

#include <algorithm>

#include "model/ids.h"
#include "opf/guid.h"

namespace qor {

using vix::lib::ISetupStore;

namespace {

const QString kPageLayout = QStringLiteral("_PageLayout");
const QString kPageMode = QStringLiteral("_PageMode");
const QString kNoMarginsInside = QStringLiteral("ChBNoMarginsInside");

// Pairs each caption with a consecutive number as text, which the header's getters turn back with
// toInt(). With `first` 1 the caption at index 3, "A4", gets "4".
std::vector<vix::rep::TRepItem> Numbered(const QStringList& captions, int first) {
  std::vector<vix::rep::TRepItem> items;
  for (int i = 0; i < captions.size(); ++i) items.push_back({captions[i], QString::number(first + i)});
  return items;
}

}  // namespace

const std::array<QString, 4>& TRepParamsPDFModel::NonPrintableKeys() {
  static const std::array<QString, 4> keys{QStringLiteral("NPLft"), QStringLiteral("NPTop"), QStringLiteral("NPRgt"),
                                           QStringLiteral("NPBtm")};
  return keys;
}

void TRepParamsPDFModel::InitWindow() {
  TRepParamsGenericModel::InitWindow();
  NP = {2, 2, 2, 2};
  CBPageSize.Items = Numbered({QStringLiteral("A7"), QStringLiteral("A6"), QStringLiteral("A5"), QStringLiteral("A4"),
                               QStringLiteral("A3"), QStringLiteral("Letter")},
                              1);
  CBPageSize.Select(3);  // A4
  CBPageLayout.Items = Numbered(
      {QStringLiteral("üks leht korraga"), QStringLiteral("ühe veeruna"),
       QStringLiteral("kaks veergu, paaritud lehed vasakul"), QStringLiteral("kaks veergu, paaritud lehed paremal"),
       QStringLiteral("kaks lehte korraga, paaritud lehed vasakul"),
       QStringLiteral("kaks lehte korraga, paaritud lehed paremal")},
      0);
  CBPageMode.Items = Numbered({QStringLiteral("ainult dokument"), QStringLiteral("järjehoidja avatud"),
                               QStringLiteral("lehekülgede eelvaade avatud")},
                              0);
}

void TRepParamsPDFModel::LoadReportSettings(ISetupStore& store) {
  TRepParamsGenericModel::LoadReportSettings(store);
  // The store holds the combo's index, not its value. Both lists are numbered from 0, so the two
  // agree; reordering the captions would change what stored settings mean.
  CBPageLayout.Select(store.GetInteger(kPageLayout, 0));
  CBPageMode.Select(store.GetInteger(kPageMode, 0));
  // A negative stored side becomes 0; the fallback of 2 matches InitWindow.
  for (std::size_t side = 0; side < 4; ++side) NP[side] = std::max(0, store.GetInteger(NonPrintableKeys()[side], 2));
  ChBNoMarginsInside = store.GetBoolean(kNoMarginsInside, true);
}

void TRepParamsPDFModel::SaveReportSettings(ISetupStore& store) {
  TRepParamsGenericModel::SaveReportSettings(store);
  store.SetInteger(kPageLayout, CBPageLayout.Index);
  store.SetInteger(kPageMode, CBPageMode.Index);
  for (std::size_t side = 0; side < 4; ++side) store.SetInteger(NonPrintableKeys()[side], NP[side]);
  store.SetBoolean(kNoMarginsInside, ChBNoMarginsInside);
}

void TRepParamsGraafikModel::InitWindow() {
  TRepParamsPDFModel::InitWindow();
  vix::opf::IBaseBO plan;
  // If `plan` is still empty after this call, SetSnapshotName clears the kept plan.
  dm_.GetBO(vix::opf::BOClassGUID(cid::IBOSnapshotName), ReservedPlanName2Id, plan);
  SetSnapshotName(plan);
}

void TRepParamsGraafikModel::SetSnapshotName(const vix::opf::IBaseBO& plan) {
  // The null test must come first, since the class is read through the pointer.
  const bool isPlan = plan && plan->GetBOClass().GUID() == vix::opf::BOClassGUID(cid::IBOSnapshotName);
  snapshotName_ = isPlan ? plan : nullptr;
}

QString TRepParamsGraafikModel::CEGraafik() const { return snapshotName_ ? snapshotName_->GetCaption() : QString(); }

}  // namespace qor
