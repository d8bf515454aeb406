/*
 * Exports day sums in two steps, subunits of a chosen day first and calculated variables second.
 * Choosing a day rebuilds the subunit tree from the database, and entering the variable page
 * rebuilds the variable list, ticked from the remembered IDs. Finish turns both sets of ticks into
 * plain lists, runs the exporter behind a progress window and answers with a message or a closed
 * dialog. The remembered IDs are read from the settings store at construction and written back
 * only after a file was written.
 */
#include "views/wizards/wizexpaysum.h"

#include <optional>

#include "dm/dm.h"
#include "exchange/aysummad.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/bocalcvar.h"
#include "model/registers.h"
#include "opf/questions.h"

namespace qor {

namespace {

// The same key serves reading and writing, so changing it loses the choice users have saved.
const QString kSumID = QStringLiteral("SumID");

// Copies a subunit and its descendants into ticked nodes by recursion, which stops where the child
// list is null or empty. Children are taken as GetChildren gives them, with no test against the
// chosen day.
TAYNode NodeOf(const IBOAllyksus& yksus) {
  TAYNode node{yksus, true, {}};
  const auto children = yksus->GetChildren();
  for (int i = 0; children && i < children->GetCount(); ++i) node.Children.push_back(NodeOf(children->GetItem(i)));
  return node;
}

void CheckAll(std::vector<TAYNode>& nodes, bool checked) {
  for (TAYNode& node : nodes) {
    node.Checked = checked;
    CheckAll(node.Children, checked);
  }
}

bool AnyChecked(const std::vector<TAYNode>& nodes) {
  for (const TAYNode& node : nodes)
    if (node.Checked || AnyChecked(node.Children)) return true;
  return false;
}

// Lists a parent before its children and goes down even below an unticked node: with A unticked
// and its children B and C ticked, the result is B, C.
void CheckedInOrder(const std::vector<TAYNode>& nodes, std::vector<IBOAllyksus>& into) {
  for (const TAYNode& node : nodes) {
    if (node.Checked) into.push_back(node.Yksus);
    CheckedInOrder(node.Children, into);
  }
}

}  // namespace

TExpAYSumModel::TExpAYSumModel(TWizardEnv env, std::shared_ptr<vix::lib::ISetupStore> store)
    : env_(std::move(env)), store_(std::move(store)) {
  if (store_) {
    const std::vector<std::int32_t> ids = store_->GetDynArray<std::int32_t>(kSumID);
    remembered_.assign(ids.begin(), ids.end());
  }
  // day_ is still NoDate here, so a real date counts as a change and loads the tree.
  SetDay(vix::lib::FromQDate(env_.Today()) - 1);
}

QString TExpAYSumModel::PageHelp(int page) {
  if (page == apSetup) return QStringLiteral("Palun vali kuupäev ja allüksused mille andmeid soovid eksportida.");
  if (page == apSummad) return QStringLiteral("Palun vali summad mille andmeid soovid eksportida.");
  return {};
}

bool TExpAYSumModel::PageIsComplete(int page) const {
  if (page == apSetup) return day_ != vix::NoDate && !file_.isEmpty() && AnyChecked(nodes_);
  if (page == apSummad) return std::any_of(summad_.begin(), summad_.end(), [](const TAYSumma& s) { return s.Checked; });
  return true;
}

void TExpAYSumModel::PageShown(int page, bool) {
  if (page != apSummad) return;
  const vix::opf::TGUID cls = TBOCalcVar::StaticClass().GUID();
  const vix::opf::IFilterPtr query = env_.Dm.CreateFilterFor(cls);
  query->GetRoot()->AddTermAND(cls, QStringLiteral("Source"), vix::opf::ftoEq,
                               vix::opf::TVariant(QStringLiteral("cvsGraafik")));
  query->GetRoot()->AddTermAND(cls, QStringLiteral("Liik_ORD"), vix::opf::ftoEq,
                               vix::opf::TVariant(std::int32_t{cvkMinutes}));
  query->AddOrderBy(cls, QStringLiteral("Name"), false);
  const vix::opf::IAnyBOList found = query->Execute();
  // The list is built anew on each entry, so ticks not followed by a successful export fall back
  // to the remembered ones.
  summad_.clear();
  for (int i = 0; found && i < found->GetCount(); ++i)
    if (auto variable = std::dynamic_pointer_cast<TBOCalcVar>(found->GetItem(i))) {
      // Must be worked out before the push_back, which moves the variable away and leaves the
      // pointer null.
      const bool remembered = std::find(remembered_.begin(), remembered_.end(), variable->GetID()) != remembered_.end();
      summad_.push_back({std::move(variable), remembered});
    }
  Notify();
}

void TExpAYSumModel::SetDay(vix::TIntDate day) {
  // Setting the same day again must not reload, as that would throw away the user's ticks.
  if (day == day_) return;
  day_ = day;
  nodes_.clear();
  if (day != vix::NoDate) {
    const vix::opf::TGUID cls = TBOAllyksus::StaticClass().GUID();
    const vix::opf::IFilterPtr query = env_.Dm.CreateFilterFor(cls);
    const vix::opf::IFilterNodePtr root = query->GetRoot();
    // Only subunits without a parent become roots; the others come in below them through NodeOf.
    root->AddTermAND(cls, QStringLiteral("Parent"), vix::opf::ftoIsNULL, vix::opf::TVariant::Null());
    root->AddAND(root->NewOpenValidOnDate(cls, QStringLiteral("Alates"), QStringLiteral("Kuni"), day));
    query->AddOrderBy(cls, QStringLiteral("Name"), false);
    const vix::opf::IAnyBOList found = query->Execute();
    for (int i = 0; found && i < found->GetCount(); ++i)
      if (auto yksus = std::dynamic_pointer_cast<TBOAllyksus>(found->GetItem(i))) nodes_.push_back(NodeOf(yksus));
  }
  Notify();
}

// Each index picks a node on the current level and then steps to its children: {1, 0} is the first
// child of the second root. An empty path gives nullptr. The pointer must not be kept across
// SetDay, which frees the nodes.
TAYNode* TExpAYSumModel::Node(const std::vector<int>& path) {
  std::vector<TAYNode>* level = &nodes_;
  TAYNode* node = nullptr;
  for (int index : path) {
    if (index < 0 || index >= int(level->size())) return nullptr;
    node = &(*level)[std::size_t(index)];
    level = &node->Children;
  }
  return node;
}

// Changes this one node, leaves its children as they are and, unlike SetAllChecked, does not call
// Changed.
void TExpAYSumModel::SetChecked(const std::vector<int>& path, bool checked) {
  if (TAYNode* node = Node(path)) node->Checked = checked;
}

void TExpAYSumModel::SetAllChecked(bool checked) {
  CheckAll(nodes_, checked);
  Notify();
}

QString TExpAYSumModel::DefaultFileName() const {
  return day_ == vix::NoDate ? QString() : vix::lib::FormatIntDate(QStringLiteral("yyyymmdd"), day_);
}

void TExpAYSumModel::BrowseFile() {
  const QString chosen = env_.UI.Questions().ChooseSaveFile(
      {QStringLiteral("Salvesta päeva summad faili"),
       QStringLiteral("Tekstifailid (*.txt);;CSV failid (*.csv);;Kõik failid (*)"),
       QStringLiteral("CSV failid (*.csv)"), QStringLiteral("csv"), DefaultFileName(), true});
  if (!chosen.isEmpty()) file_ = chosen;
}

void TExpAYSumModel::SetSummaChecked(int index, bool checked) {
  if (index >= 0 && index < int(summad_.size())) summad_[std::size_t(index)].Checked = checked;
}

bool TExpAYSumModel::Finish() {
  std::vector<IBOCalcVariable> chosen;
  for (const TAYSumma& s : summad_)
    if (s.Checked) chosen.push_back(s.Variable);
  if (chosen.empty()) {
    env_.UI.Questions().Error(QStringLiteral("Palun vali summad mida soovid importida!"));
    return false;
  }
  std::vector<IBOAllyksus> yksused;
  CheckedInOrder(nodes_, yksused);
  TAYPaevaSummad summad(env_.Dm, day_, chosen);
  // Stays empty unless Export returned a result, which keeps a run that broke off apart from the
  // three real outcomes.
  std::optional<TAYPaevaSummad::TResult> result;
  const bool ok = env_.UI.RunWithProgress(
      [&](vix::opf::IProgressIndicator& indicator) { result = summad.Export(yksused, file_, indicator); });
  // A cancelled run answers what it did even when its window reports the cancel.
  if (!result || (!ok && *result != TAYPaevaSummad::TResult::Cancelled)) return false;
  switch (*result) {
    case TAYPaevaSummad::TResult::Written:
      remembered_.clear();
      // The new choice replaces the old one. It is kept in memory even without a store, so the
      // next entry to the variable page ticks it.
      for (const IBOCalcVariable& v : chosen) remembered_.push_back(v->GetID());
      if (store_)
        store_->SetDynArray<std::int32_t>(kSumID, std::vector<std::int32_t>(remembered_.begin(), remembered_.end()));
      return true;
    case TAYPaevaSummad::TResult::NothingToExport:
      env_.UI.Questions().Message(NothingToExportText());
      return false;
    case TAYPaevaSummad::TResult::Cancelled:
      env_.UI.Questions().Message(QStringLiteral("Summade salvestamine katkestati!"));
      return false;
  }
  return false;
}

QString TExpAYSumModel::NothingToExportText() {
  return QStringLiteral(
      "Valitud allüksustel ei ole valitud päeval ühtegi nullist erinevat summat: eksportida ei ole midagi. "
      "Faili ei salvestatud.");
}

}  // namespace qor
