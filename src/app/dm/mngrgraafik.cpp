// The schedule manager's own operations on schedule items: the month load as one
// recursive query, single items, and lists of items saved with their trees.
#include <QDebug>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "dm/dm.h"
#include "dm/itemrows.h"
#include "dm/managers.h"
#include "dm/treepath.h"
#include "fb/statement.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/errors.h"
#include "opf/firebird/fbbind.h"
#include "opf/firebird/fbquery.h"
#include "opf/firebird/storedrow.h"
#include "opf/progress.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/botyypgr.h"
#include "schedule/grimportinfo.h"
#include "schedule/grplaanitems.h"
#include "schedule/grsavelist.h"
#include "schedule/kuugraafik.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;
using vix::TIntDate;

namespace {

constexpr int kNoColor = 0x1FFFFFFF;
// The longest reach of a shift in days after its own day: it starts before minute 2160 and
// lasts at most 2160 minutes (both rules kept by the database, 0136_item_trees.sql).
constexpr TIntDate kShiftReachDays = 2;

// Shifts of a contract reaching BOM..EOM with every descendant; AlgH is the absolute start
// as a fractional day, so parents come before their descendants and siblings by start.
// "Parent + 0" keeps the Parent index (whose IS NULL matches every shift) out of the plan,
// so the day index (Tooleping, Kuupaev) leads, read from FROM: a shift reaching BOM starts
// at most kShiftReachDays before it, so the contract's earlier history is never read.
const QString kMonthSQL = QStringLiteral(
    "WITH RECURSIVE VahetuseTood AS(SELECT Vah.UID,Vah.Parent,Vah.Kuupaev,Vah.Tooliik,Vah.Tasuliik,Vah.Allyksus,"
    "Vah.AlgMinut,Vah.Kestus,Vah.Flags, Vah.Kuupaev + (Vah.AlgMinut/1440.0000) AS AlgH FROM TAB_Graafik Vah "
    "WHERE(Vah.Parent + 0 IS NULL)AND(Vah.Tooleping = :TLID)AND(Vah.Kuupaev BETWEEN :FROM AND :EOM)AND"
    "((Vah.Kuupaev + ((Vah.AlgMinut + Vah.Kestus)/1440)) >= :BOM) UNION ALL SELECT Too.UID,Too.Parent,Too.Kuupaev,"
    "Too.Tooliik,Too.Tasuliik,"
    "Too.Allyksus,Too.AlgMinut,Too.Kestus,Too.Flags, VT.AlgH + (Too.AlgMinut/1440.0000) FROM VahetuseTood VT JOIN "
    "TAB_Graafik Too ON(VT.UID = Too.Parent)) SELECT UID,Parent,Kuupaev,Tooliik,Tasuliik,Allyksus,AlgMinut,Kestus,"
    "Flags,AlgH FROM VahetuseTood ORDER BY Kuupaev ASC, AlgH ASC, Kestus DESC, Parent ASC NULLS FIRST");
const QString kAnalSQL = QStringLiteral("SELECT AnalKood FROM TAB_GrAnalyytika WHERE GrItem = :GID");

// The rows of the contracts :LO..:HI from :FROM to :EOM, each contract's by its own day
// index, contract after contract. A shift that reaches a month starts at most
// kShiftReachDays before it; an activity has the contract and the day of its shift (both
// rules kept by the database), so the rows of FROM = first day - 2 .. EOM hold every
// shift reaching the month with its whole tree. The block reads the schedule table alone
// (the cursor opened again for each identity of the range), so a user who reads the
// contracts only through views of their own reads the months as the single load does.
//
// Handing a row to the program costs the engine more than finding it, so the rows come
// kPackedRows to an output row: N, then per row UID, Parent, Kuupaev, Tooliik, Tasuliik,
// Allyksus, AlgMinut, Kestus (the item's fields, named so in the first group), Flags as
// its character's code and the contract; groups past N are left over from before.
constexpr int kFilledColumns = 8;  // the item's own columns of a group, filled by TIntRowFiller
constexpr int kGroupColumns = kFilledColumns + 2;
constexpr int kPackedRows = 16;
// The fewest annex-months of one statement whose rows a worker thread fetches: below it,
// starting the thread costs more than it saves.
constexpr size_t kThreadedMonths = 24;
// An EXECUTE BLOCK with the parameters `parameters` that hands the rows of its cursor R
// (made by `declarations`, opened by `start`) over kPackedRows to an output row as above;
// `next` fetches the next row into the group's variables (%1) and leaves ROW_COUNT 0 at
// the end.
QString PackedRowsBlock(const QString& parameters, const QString& declarations, const QString& start,
                        const QString& next) {
  static const char* const names[] = {"UID",      "Parent",   "Kuupaev", "Tooliik",  "Tasuliik",
                                      "Allyksus", "AlgMinut", "Kestus",  "FlagCode", "Leping"};
  static_assert(std::size(names) == kGroupColumns);
  QString outputs = QStringLiteral("N INTEGER");
  QString fetches;
  for (int g = 1; g <= kPackedRows; ++g) {
    QString into;
    for (const char* name : names) {
      const QString var = QLatin1String(name) + (g == 1 ? QString() : QStringLiteral("_%1").arg(g));
      outputs += QStringLiteral(", ") + var + QStringLiteral(" INTEGER");
      into += (into.isEmpty() ? QStringLiteral(":") : QStringLiteral(",:")) + var;
    }
    fetches += QString(next).replace(QStringLiteral("%1"), into) +
               QStringLiteral("IF (ROW_COUNT = 0) THEN LEAVE; N = %1;\n").arg(g);
  }
  return QStringLiteral("EXECUTE BLOCK (") + parameters + QStringLiteral(") RETURNS (") + outputs +
         QStringLiteral(") AS ") + declarations + QStringLiteral("\nBEGIN\n") + start +
         QStringLiteral("\nWHILE (1 = 1) DO BEGIN\nN = 0;\n") + fetches +
         QStringLiteral("SUSPEND;\nEND\nIF (N > 0) THEN SUSPEND;\nCLOSE R;\nEND");
}

const QString kBulkMonthSQL = PackedRowsBlock(
    QStringLiteral("P_LO INTEGER = :LO, P_HI INTEGER = :HI, P_FROM INTEGER = :FROM, P_EOM INTEGER = :EOM"),
    QStringLiteral("DECLARE L INTEGER; DECLARE R CURSOR FOR (SELECT G.UID,G.Parent,G.Kuupaev,G.Tooliik,G.Tasuliik,"
                   "G.Allyksus,G.AlgMinut,G.Kestus,ASCII_VAL(G.Flags) AS FlagCode,G.Tooleping AS Leping FROM "
                   "TAB_Graafik G WHERE(G.Tooleping = :L)AND(G.Kuupaev BETWEEN :P_FROM AND :P_EOM));"),
    QStringLiteral("L = P_LO;\nOPEN R;"),
    // the next row, from the next contracts of the range when this one has no more
    QStringLiteral("FETCH R INTO %1;\nWHILE (ROW_COUNT = 0 AND L < P_HI) DO BEGIN CLOSE R; L = L + 1; OPEN R; "
                   "FETCH R INTO %1; END\n"));

// The items of the plan rows of plan name :NAME in :Y/:M of the contracts :LO..:HI that keep
// items of their own (changed or stand-alone), in no order, packed as kBulkMonthSQL.
const QString kBulkPlanSQL = PackedRowsBlock(
    QStringLiteral("P_NAME INTEGER = :NAME, P_Y INTEGER = :Y, P_M INTEGER = :M, P_LO INTEGER = :LO, "
                   "P_HI INTEGER = :HI"),
    QStringLiteral("DECLARE R CURSOR FOR (SELECT G.UID,G.Parent,G.Kuupaev,G.Tooliik,G.Tasuliik,G.Allyksus,"
                   "G.AlgMinut,G.Kestus,ASCII_VAL(G.Flags) AS FlagCode,S.Tooleping AS Leping FROM TAB_GrSnapshot S "
                   "JOIN TAB_GrSSGraafik G ON(G.GrSShot = S.UID) WHERE(S.Name = :P_NAME)AND(S.Aasta = :P_Y)AND"
                   "(S.Kuu = :P_M)AND(S.Tooleping BETWEEN :P_LO AND :P_HI)AND(S.Olek IN (1, 2)));"),
    QStringLiteral("OPEN R;"), QStringLiteral("FETCH R INTO %1;\n"));
// The plan rows of those contracts, to tell the plans keeping items of their own.
const QString kPlanRowsSQL = QStringLiteral(
    "SELECT Tooleping, Olek FROM TAB_GrSnapshot WHERE Name = :NAME AND Aasta = :Y AND Kuu = :M AND Tooleping "
    "BETWEEN :LO AND :HI");

// Loading setters of the item properties the month load sets by hand.
struct ItemProps {
  const TPropInfo* tooleping = TBOGraafikuItem::StaticClass().FindProperty(QStringLiteral("Tooleping"));
  const TPropInfo* parent = TBOGraafikuItem::StaticClass().FindProperty(QStringLiteral("Parent"));
  const TPropInfo* planParent = TBOPlaneeringuItem::StaticClass().FindProperty(QStringLiteral("Parent"));
};

// A month read from the database shows what it holds: a live item the load meets loaded,
// unchanged and held by no editor reads its row again (Refresh, then filled like a new
// one), unless an item below it is changed or held, which keeps the user's values.
bool ReadsAgain(const TBOGraafikuItem& item) {
  if (!item.IsReloadable()) return false;
  if (const IAnyBOList& children = item.OwnChildren())
    for (const IBaseBO& child : children->Items()) {
      const auto* c = static_cast<const TBOGraafikuItem*>(child.get());
      if (c->GetState() != boID && !ReadsAgain(*c)) return false;
    }
  return true;
}

// The rows of many contracts' months, read in any order, put together into the trees the
// single month load builds: a month's shifts by day, start, the longer first, identity;
// each item's activities the same way below it. Items come from the identity cache or
// enter it filled from their row and loaded; codes of the filled items are read together
// at the end. Live items (class 8) or, with `plan`, plan items (class 12), of which one
// loaded before keeps its parent, as the single plan load keeps it.
class TMonthRows {
 public:
  // For a row of `contract`: nullptr when the contract was not asked for (the row is
  // skipped), else the contract; for a shift (`end` its last day) also the month lists
  // it goes to (none: it is skipped with its activities). `end` is -1 for an activity.
  using TTargets = std::function<const IBOTooleping*(TBOID contract, TIntDate day, TIntDate end,
                                                     std::vector<TLepingulisaKuuGrItems*>& lists)>;

  TMonthRows(IOPFBOManagerService& service, bool plan)
      : service_(service),
        info_(*service.GetInfo(BOClassGUID(plan ? cid::IBOPlaneeringuItem : cid::IBOGraafikuItem))),
        plan_(plan) {}

  // Reads the rows of `st` (bound; packed as kBulkMonthSQL; fetched by a worker thread when
  // `threaded`) and builds their trees into the lists `targets` names.
  void Read(vix::fb::Statement& st, bool threaded, const TTargets& targets);
  // Reads the analytics codes of the items this reader filled, kChunk items a statement.
  void Finish(TFBQuery& q);

 private:
  struct Node {
    std::shared_ptr<TBOGraafikuItem> item;
    TBOID uid, parent;  // parent 0: a shift
    TBOID contract;
    TIntDate day;
    std::int32_t alg, kestus;
    std::uint32_t firstList, listCount;  // a shift's month lists in lists_
    IAnyBOList childList;                // made while rows arrive; the item's once attached
    IChildsBOListInternal* children;     // the same list
    bool filled;                         // filled from its row by this load
  };
  void Attach(Node& node, const Node* parent);

  IOPFBOManagerService& service_;
  TOPFBOInfoRec& info_;
  const bool plan_;
  std::vector<Node> nodes_;
  std::vector<TLepingulisaKuuGrItems*> lists_;
  std::vector<std::shared_ptr<TBOGraafikuItem>> coded_;  // filled items whose codes are to be read
};

// The rows of a statement handed over in chunks. With a worker (`threaded`, for many rows)
// a thread of its own fetches them, so that the items of the rows already delivered are
// made while the engine delivers the next ones; only the worker uses the statement (and
// the connection) until the feed ends: destroyed (it stops after the chunk it is
// fetching) or Next answered false. Without one, Next fetches each chunk itself: a thread
// costs more than a few rows. An error of the fetch is passed on by Next.
class TRowFeed {
 public:
  // One row of kBulkMonthSQL: the item's columns as the filler reads them, the flags and
  // the contract.
  struct Row {
    std::int32_t values[kFilledColumns];
    std::uint32_t nulls;
    std::int32_t flags;
    TBOID contract;
  };

  TRowFeed(vix::fb::Statement& st, const TIntRowFiller& filler, bool threaded) : st_(st), filler_(filler) {
    if (threaded) worker_ = std::thread([this] { Fetch(); });
  }
  ~TRowFeed() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
  }
  TRowFeed(const TRowFeed&) = delete;
  TRowFeed& operator=(const TRowFeed&) = delete;

  // The next chunk into `rows`; false at the end.
  bool Next(std::vector<Row>& rows) {
    if (!worker_.joinable()) {
      rows.clear();
      if (done_) return false;
      done_ = !FetchChunk(rows);
      return !rows.empty();
    }
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return !chunks_.empty() || done_; });
    if (!chunks_.empty()) {
      rows = std::move(chunks_.front());
      chunks_.pop_front();
      return true;
    }
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    return false;
  }

 private:
  static constexpr size_t kChunkRows = 512;

  // Fetches about kChunkRows rows into `rows`; false when the statement has no more.
  bool FetchChunk(std::vector<Row>& rows) {
    rows.reserve(kChunkRows);
    while (rows.size() < kChunkRows) {
      if (!st_.fetch()) return false;
      const int n = st_.asInt(0);
      for (int g = 0; g < n; ++g) {
        const int at = 1 + g * kGroupColumns;
        Row& row = rows.emplace_back();
        row.nulls = filler_.Read(st_, at, row.values);
        row.flags = st_.isNull(at + kFilledColumns) ? 0 : st_.asInt(at + kFilledColumns);
        row.contract = st_.asInt(at + kFilledColumns + 1);
      }
    }
    return true;
  }

  void Fetch() {
    try {
      bool more = true;
      while (more && !stop_) {
        std::vector<Row> rows;
        more = FetchChunk(rows);
        const std::lock_guard lock(mutex_);
        if (!rows.empty()) chunks_.push_back(std::move(rows));
        ready_.notify_one();
      }
    } catch (...) {
      const std::lock_guard lock(mutex_);
      error_ = std::current_exception();
    }
    const std::lock_guard lock(mutex_);
    done_ = true;
    ready_.notify_one();
  }

  vix::fb::Statement& st_;
  const TIntRowFiller& filler_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::vector<Row>> chunks_;
  bool done_ = false;
  std::exception_ptr error_;
  std::atomic<bool> stop_ = false;
  std::thread worker_;  // last: starts when the rest is ready
};

void TMonthRows::Read(vix::fb::Statement& st, bool threaded, const TTargets& targets) {
  static const ItemProps props;
  const TIntRowFiller filler(st, 1, kFilledColumns, info_, service_);
  nodes_.clear();
  lists_.clear();
  std::vector<TLepingulisaKuuGrItems*> lists;
  std::vector<TRowFeed::Row> rows;
  TRowFeed feed(st, filler, threaded);
  while (feed.Next(rows))
    for (const TRowFeed::Row& row : rows) {
      const auto null = [&](int c) { return (row.nulls & (1u << c)) != 0; };
      const TBOID uid = row.values[0];
      const TBOID parent = row.values[1];
      const TBOID contract = row.contract;
      const TIntDate day = null(2) ? vix::NoDate : row.values[2];
      const std::int32_t alg = null(6) ? -1 : row.values[6];
      const std::int32_t kestus = row.values[7];
      lists.clear();
      const IBOTooleping* leping = nullptr;
      if (parent == 0) {
        if (null(2) || null(6) || null(7)) continue;
        leping = targets(contract, day, day + (alg + kestus) / 1440, lists);
        if (!leping || lists.empty()) continue;
      } else if (!(leping = targets(contract, day, -1, lists))) {
        continue;
      }

      IPersistentBO bo;
      if (!info_.Cache->TryGet(uid, bo)) service_.GetBOByInfo(info_, uid, bo);
      auto item = AsItem(bo);
      if (!item)
        throw EOPFError(QStringLiteral("Vale klassi objekt %1 (UID %2)")
                            .arg(plan_ ? QStringLiteral("planeeringus") : QStringLiteral("graafikus"))
                            .arg(uid));
      if (!plan_ && ReadsAgain(*item)) item->Refresh();
      const bool filled = item->GetState() == boID;
      if (filled) {
        filler.FillUnloaded(row.values, row.nulls, *item);
        props.tooleping->Load(*item, TVariant(std::static_pointer_cast<TBaseBO>(*leping)));
        item->SetFlags(row.flags);
        if (row.flags & gifAnalyytika) coded_.push_back(item);
      }
      IAnyBOList childList = item->NewChildList(false);
      auto* children = dynamic_cast<IChildsBOListInternal*>(childList.get());
      nodes_.push_back({std::move(item), uid, parent, contract, day, alg, kestus,
                        static_cast<std::uint32_t>(lists_.size()), static_cast<std::uint32_t>(lists.size()),
                        std::move(childList), children, filled});
      lists_.insert(lists_.end(), lists.begin(), lists.end());
    }

  // Shifts first (parent 0), each parent's items together, in the single load's order.
  std::sort(nodes_.begin(), nodes_.end(), [](const Node& a, const Node& b) {
    if (a.parent != b.parent) return a.parent < b.parent;
    if (a.contract != b.contract) return a.contract < b.contract;
    if (a.day != b.day) return a.day < b.day;
    if (a.alg != b.alg) return a.alg < b.alg;
    if (a.kestus != b.kestus) return a.kestus > b.kestus;
    return a.uid < b.uid;
  });
  const auto childrenOf = [&](TBOID uid) {
    return std::equal_range(nodes_.begin(), nodes_.end(), uid, [](const auto& x, const auto& y) {
      if constexpr (std::is_same_v<std::decay_t<decltype(x)>, Node>)
        return x.parent < y;
      else
        return x < y.parent;
    });
  };
  // Top down from the shifts: an activity whose shift was skipped stays out, as do its own.
  std::vector<Node*> queue;
  for (auto [it, end] = childrenOf(0); it != end; ++it) {
    Attach(*it, nullptr);
    queue.push_back(&*it);
  }
  for (size_t k = 0; k < queue.size(); ++k) {
    Node* node = queue[k];
    for (auto [it, end] = childrenOf(node->uid); it != end; ++it) {
      Attach(*it, node);
      queue.push_back(&*it);
    }
  }
}

void TMonthRows::Attach(Node& node, const Node* parent) {
  static const ItemProps props;
  TBOGraafikuItem& item = *node.item;
  if (node.filled || !plan_)
    (plan_ ? props.planParent : props.parent)
        ->Load(item, TVariant(parent ? std::static_pointer_cast<TBaseBO>(parent->item) : nullptr));
  item.AssignChildItems(node.childList);
  if (parent)
    parent->children->AddLoaded(node.item);
  else
    for (std::uint32_t k = 0; k < node.listCount; ++k) lists_[node.firstList + k]->Add(node.item);
}

void TMonthRows::Finish(TFBQuery& q) {
  std::sort(coded_.begin(), coded_.end(), [](const auto& a, const auto& b) { return a->GetID() < b->GetID(); });
  coded_.erase(std::unique(coded_.begin(), coded_.end()), coded_.end());
  std::vector<TBOID> ids;
  for (const auto& item : coded_) ids.push_back(item->GetID());
  // A failure leaves no item loaded without its codes: they read again when asked.
  try {
    for (size_t from = 0; from < ids.size(); from += kChunk) {
      const size_t to = std::min(ids.size(), from + kChunk);
      vix::fb::Statement& st =
          q.Prepare(QStringLiteral("SELECT GrItem,AnalKood FROM ") +
                    (plan_ ? QStringLiteral("TAB_GrSSGrAnal") : QStringLiteral("TAB_GrAnalyytika")) +
                    QStringLiteral(" WHERE GrItem IN(") + JoinIDs(ids, from, to) + u')');
      while (st.fetch()) {
        const auto it = std::lower_bound(ids.begin() + from, ids.begin() + to, st.asInt(0));
        if (it == ids.begin() + to || *it != st.asInt(0)) continue;
        coded_[it - ids.begin()]->GetItemAnalyytika()->AddLoaded(CodeOf(service_, st.asInt(1)));
      }
    }
  } catch (...) {
    for (const auto& item : coded_) item->Refresh();
    coded_.clear();
    throw;
  }
  coded_.clear();
}

}  // namespace

void TDataMngrFireBirdUIB::LoadMonthSchedule(TLepingulisaKuuGrItems& items) {
  if (auto* plan = dynamic_cast<TLepingulisaGrPlaanItems*>(&items))
    schedule_->LoadPlaaniKuuGraafik(*plan);
  else
    schedule_->LoadKuuGraafik(items);
}

void TDataMngrFireBirdUIB::LoadMonthSchedules(const std::vector<TLepingulisaKuuGrItems*>& months) {
  schedule_->LoadKuuGraafikud(months);
}

void TDataMngrFireBirdUIB::SaveMonthSchedule(const IAnyBOList& items, IProgressIndicator* progress) {
  schedule_->SaveKuuGraafik(items, progress);
}

void TDataMngrFireBirdUIB::SaveMonthScheduleTo(const IAnyBOList& items, const IBOSnapshotName& plan,
                                               IProgressIndicator* progress) {
  // One object per row: the reserved plan name of the live schedule is the row with identity 2.
  if (plan && plan->GetID() == ReservedPlanName2Id)
    schedule_->SaveKuuGraafik(items, progress);
  else
    schedule_->SavePlaaniKuuGraafik(items, plan, progress);
}

TKuuPlaaniOlek TDataMngrFireBirdUIB::GetMonthPlanState(TBOID plan, TBOID contract, int aasta, int kuu) {
  return schedule_->GetGrPlaanOlek(plan, contract, aasta, kuu);
}

std::vector<TKuuPlaaniOlek> TDataMngrFireBirdUIB::GetMonthPlanStates(TBOID plan, const std::vector<TBOID>& contracts,
                                                                     int firstMonth, int lastMonth) {
  return schedule_->GetGrPlaanOlekud(plan, contracts, firstMonth, lastMonth);
}

void TDataMngrFireBirdUIB::SetMonthPlanState(TBOID plan, TBOID contract, int aasta, int kuu,
                                             TKuuPlaaniMuutus operation) {
  schedule_->SetGrPlaanOlek(plan, contract, aasta, kuu, operation);
}

void TDataMngrFireBirdUIB::MaterializeMonthPlan(TBOID plan, TBOID contract, int aasta, int kuu) {
  schedule_->MaterialiseeriGr(plan, contract, aasta, kuu);
}

void TDataMngrFireBirdUIB::SaveImportedSchedule(const IGraafikImportInfo& importer, IProgressIndicator* progress) {
  schedule_->SaveImportGraafik(importer, progress);
}

void TBOMGraafikFBUIB::PublishScheduleMethods() {
  Methods().Publish(QStringLiteral("LoadTBOGraafikuItem"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { LoadTBOGraafikuItem(bo, info); });
  Methods().Publish(QStringLiteral("LoadTBOGrItemExtraData"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { LoadTBOGrItemExtraData(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBOGraafikuItem"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBOGraafikuItem(bo, info); });
  PublishPlanMethods();
}

// -- Month load ------------------------------------------------------------------------------

void TBOMGraafikFBUIB::LoadKuuGraafik(TLepingulisaKuuGrItems& items) {
  const IBOToolepinguLisa annex = items.Annex();
  if (!annex) throw EOPFError(QStringLiteral("Kuu graafikul puudub lepingulisa"));
  const IBOTooleping leping = annex->Tooleping();
  const TIntDate firstDay = vix::lib::EncodeDate(items.Aasta(), items.Kuu(), 1);
  const TIntDate bom = std::max(firstDay, annex->Alates());
  TIntDate eom = firstDay + vix::lib::DaysInMonth(items.Aasta(), items.Kuu()) - 1;
  if (annex->Kuni() != vix::NoDate && annex->Kuni() < eom) eom = annex->Kuni();

  LoadMonthTree(items, kMonthSQL, kAnalSQL, false, [&](vix::fb::Statement& st) {
    st.setInt(u"TLID", leping ? leping->GetID() : 0);
    st.setInt(u"FROM", bom - kShiftReachDays);
    st.setInt(u"BOM", bom);
    st.setInt(u"EOM", eom);
  });
}

void TBOMGraafikFBUIB::LoadKuuGraafikud(const std::vector<TLepingulisaKuuGrItems*>& months) {
  // The live months to read together, by month and contract; the annex's part of the
  // month as the single load takes it.
  struct Target {
    TLepingulisaKuuGrItems* items;
    TIntDate bom, eom;  // the annex's part of the month
    TIntDate from;      // the first day whose shifts may reach the month
    TIntDate lastRead;  // the month's last day
  };
  struct Contract {
    IBOTooleping leping;
    std::vector<Target> targets;
  };
  std::map<TBOID, Contract> byContract;
  std::vector<TLepingulisaGrPlaanItems*> plans;
  for (TLepingulisaKuuGrItems* items : months) {
    if (!items) continue;
    if (auto* plan = dynamic_cast<TLepingulisaGrPlaanItems*>(items)) {
      plans.push_back(plan);
      continue;
    }
    const IBOToolepinguLisa annex = items->Annex();
    if (!annex) throw EOPFError(QStringLiteral("Kuu graafikul puudub lepingulisa"));
    const IBOTooleping leping = annex->Tooleping();
    const TIntDate firstDay = vix::lib::EncodeDate(items->Aasta(), items->Kuu(), 1);
    const TIntDate bom = std::max(firstDay, annex->Alates());
    TIntDate eom = firstDay + vix::lib::DaysInMonth(items->Aasta(), items->Kuu()) - 1;
    if (annex->Kuni() != vix::NoDate && annex->Kuni() < eom) eom = annex->Kuni();
    Contract& contract = byContract[leping ? leping->GetID() : 0];
    contract.leping = leping;
    contract.targets.push_back({items, bom, eom, firstDay - kShiftReachDays,
                                firstDay + vix::lib::DaysInMonth(items->Aasta(), items->Kuu()) - 1});
  }
  if (byContract.empty() && plans.empty()) return;

  TFBQuery::Read(Database(), vix::fb::TrMode::ReadOnlySnapshot, {}, [&](TFBQuery& q) {
    // A plan's month comes from the plan, the next later one or the live schedule: the
    // months of plans keeping items of their own read together, the others resolved by
    // the database for each annex.
    for (TLepingulisaGrPlaanItems* plan : LoadPlanMonthsTogether(q, plans)) LoadPlaaniKuuGraafikIn(q, *plan);
    TMonthRows rows(Service(), false);
    std::vector<TBOID> ids;
    for (const auto& entry : byContract) ids.push_back(entry.first);
    // Runs of the sorted identities, each read as one range over the days of all their
    // months: a run ends at kChunk contracts or where its range would hold more than about
    // twice as many contracts as were asked for (the others' rows are read and skipped).
    for (size_t from = 0, to = 0; from < ids.size(); from = to) {
      to = NearbyRunEnd(ids, from, [](TBOID id) { return id; });
      TIntDate lo = 0, hi = 0;
      for (size_t k = from; k < to; ++k)
        for (const Target& t : byContract[ids[k]].targets) {
          lo = lo == 0 ? t.from : std::min(lo, t.from);
          hi = std::max(hi, t.lastRead);
        }
      size_t months = 0;
      for (size_t k = from; k < to; ++k) months += byContract[ids[k]].targets.size();
      vix::fb::Statement& st = q.PrepareKept(kBulkMonthSQL);
      st.setInt(u"LO", ids[from]);
      st.setInt(u"HI", ids[to - 1]);
      st.setInt(u"FROM", lo);
      st.setInt(u"EOM", hi);
      // A shift goes to each month whose part of the month it reaches, as the single
      // load's condition decides; an activity (on its shift's day) is read when that day
      // lies in a month's rows.
      rows.Read(st, months >= kThreadedMonths,
                [&](TBOID contract, TIntDate day, TIntDate end,
                    std::vector<TLepingulisaKuuGrItems*>& lists) -> const IBOTooleping* {
                  const auto it = byContract.find(contract);
                  if (it == byContract.end()) return nullptr;
                  bool near = false;
                  for (const Target& t : it->second.targets) {
                    if (end >= 0 && end >= t.bom && day <= t.eom) lists.push_back(t.items);
                    near = near || (day >= t.from && day <= t.lastRead);
                  }
                  return near ? &it->second.leping : nullptr;
                });
    }
    rows.Finish(q);
  });
  for (const auto& [id, contract] : byContract)
    for (const Target& t : contract.targets) t.items->UpdateKellTagasi();
}

std::vector<TLepingulisaGrPlaanItems*> TBOMGraafikFBUIB::LoadPlanMonthsTogether(
    TFBQuery& q, const std::vector<TLepingulisaGrPlaanItems*>& plans) {
  // The plan months by plan name and month, then by contract; each annex's part of the
  // month as ListSnapshotItems takes it.
  struct Target {
    TLepingulisaGrPlaanItems* items;
    TIntDate bom, eom;
  };
  struct Contract {
    IBOTooleping leping;
    std::vector<Target> targets;
    bool ownItems = false;  // its plan row keeps items of its own
  };
  std::map<std::tuple<TBOID, int, int>, std::map<TBOID, Contract>> groups;
  std::vector<TLepingulisaGrPlaanItems*> others;
  for (TLepingulisaGrPlaanItems* items : plans) {
    const IBOToolepinguLisa annex = items->Annex();
    const IBOTooleping leping = annex ? annex->Tooleping() : nullptr;
    if (!leping || !items->PlanName()) {
      others.push_back(items);
      continue;
    }
    const TIntDate firstDay = vix::lib::EncodeDate(items->Aasta(), items->Kuu(), 1);
    TIntDate eom = firstDay + vix::lib::DaysInMonth(items->Aasta(), items->Kuu()) - 1;
    if (annex->Kuni() != vix::NoDate && annex->Kuni() < eom) eom = annex->Kuni();
    Contract& contract = groups[{items->PlanName()->GetID(), items->Aasta(), items->Kuu()}][leping->GetID()];
    contract.leping = leping;
    contract.targets.push_back({items, std::max(firstDay, annex->Alates()), eom});
  }
  std::vector<TLepingulisaGrPlaanItems*> filled;
  for (auto& group : groups) {
    // Plain variables, not structured bindings: the lambdas below capture them.
    auto& contracts = group.second;
    const auto [groupName, groupAasta, groupKuu] = group.first;
    const auto name = groupName;
    const auto aasta = groupAasta;
    const auto kuu = groupKuu;
    std::vector<TBOID> ids;
    for (const auto& entry : contracts) ids.push_back(entry.first);
    const auto bind = [&](vix::fb::Statement& st, size_t from, size_t to) {
      st.setInt(u"NAME", name);
      st.setInt(u"Y", aasta);
      st.setInt(u"M", kuu);
      st.setInt(u"LO", ids[from]);
      st.setInt(u"HI", ids[to - 1]);
    };
    TMonthRows rows(Service(), true);
    for (size_t from = 0, to = 0; from < ids.size(); from = to) {
      to = NearbyRunEnd(ids, from, [](TBOID id) { return id; });
      vix::fb::Statement& planRows = q.PrepareKept(kPlanRowsSQL);
      bind(planRows, from, to);
      size_t months = 0;
      while (planRows.fetch()) {
        const auto it = contracts.find(planRows.asInt(0));
        const int olek = planRows.isNull(1) ? -1 : planRows.asInt(1);
        if (it == contracts.end() || (olek != 1 && olek != 2)) continue;
        it->second.ownItems = true;
        months += it->second.targets.size();
      }
      planRows.close();
      if (months == 0) continue;
      vix::fb::Statement& st = q.PrepareKept(kBulkPlanSQL);
      bind(st, from, to);
      rows.Read(st, months >= kThreadedMonths,
                [&](TBOID contract, TIntDate day, TIntDate end,
                    std::vector<TLepingulisaKuuGrItems*>& lists) -> const IBOTooleping* {
                  const auto it = contracts.find(contract);
                  if (it == contracts.end() || !it->second.ownItems) return nullptr;
                  for (const Target& t : it->second.targets)
                    if (end >= 0 && end >= t.bom && day <= t.eom) lists.push_back(t.items);
                  return &it->second.leping;
                });
    }
    rows.Finish(q);
    for (const auto& [id, contract] : contracts)
      for (const Target& t : contract.targets) (contract.ownItems ? filled : others).push_back(t.items);
  }
  for (TLepingulisaGrPlaanItems* items : filled) items->UpdateKellTagasi();
  return others;
}

void TBOMGraafikFBUIB::LoadMonthTree(TLepingulisaKuuGrItems& items, const QString& monthSQL, const QString& analSQL,
                                     bool plan, const std::function<void(vix::fb::Statement&)>& bind) {
  TFBQuery::Read(Database(), vix::fb::TrMode::ReadOnlySnapshot, {}, [&](TFBQuery& q) {
    vix::fb::Statement& anal = q.PrepareKept(analSQL);
    vix::fb::Statement& st = q.PrepareKept(monthSQL);
    bind(st);
    BuildMonthTrees(st, anal, plan, [&](const vix::fb::Statement&, std::vector<TLepingulisaKuuGrItems*>& lists) {
      lists.push_back(&items);
    });
  });
  items.UpdateKellTagasi();
}

void TBOMGraafikFBUIB::BuildMonthTrees(vix::fb::Statement& st, vix::fb::Statement& anal, bool plan,
                                       const TRootLists& rootLists) {
  TOPFBOInfoRec& info = *Service().GetInfo(BOClassGUID(plan ? cid::IBOPlaneeringuItem : cid::IBOGraafikuItem));
  const TGUID koodGUID = BOClassGUID(cid::IBOAnalyytikaKood);
  static const ItemProps props;
  const TPropInfo* parentProp = plan ? props.planParent : props.parent;
  struct Entry {
    std::shared_ptr<TBOGraafikuItem> item;
    IChildsBOListInternal* children;  // the item's child list, kept alive by the item
    IBOTooleping leping;              // the contract of the month the item's tree belongs to
  };
  std::vector<Entry> path;                  // the root first; grows with the tree, no fixed depth
  std::unordered_map<TBOID, Entry> loaded;  // every item of this load, by UID
  std::unordered_set<TBOID> skipped;        // roots no month takes, and their descendants
  std::vector<TLepingulisaKuuGrItems*> lists;

  const std::vector<int> columns = FieldColumns(st, info);
  while (st.fetch()) {
    const TBOID uid = st.asInt(0);
    std::shared_ptr<TBOGraafikuItem> parent;
    IBOTooleping leping;
    if (st.isNull(1)) {
      path.clear();
      lists.clear();
      rootLists(st, lists);
      if (lists.empty()) {
        skipped.insert(uid);
        continue;
      }
      const IBOToolepinguLisa annex = lists.front()->Annex();
      leping = annex ? annex->Tooleping() : nullptr;
    } else {
      const TBOID parentID = st.asInt(1);
      if (skipped.count(parentID)) {
        skipped.insert(uid);
        continue;
      }
      if (!FindParentOnPath(path, loaded, parentID)) {
        qWarning("%s item %d: ülemat %d ei laaditud, jäetakse vahele", plan ? "Planeeringu" : "Graafiku", uid,
                 parentID);
        continue;
      }
      parent = path.back().item;
      leping = path.back().leping;
    }

    IPersistentBO bo;
    if (!info.Cache->TryGet(uid, bo)) Service().GetBOByInfo(info, uid, bo);
    auto item = AsItem(bo);
    if (!item)
      throw EOPFError(QStringLiteral("Vale klassi objekt %1 (UID %2)")
                          .arg(plan ? QStringLiteral("planeeringus") : QStringLiteral("graafikus"))
                          .arg(uid));
    if (!plan && ReadsAgain(*item)) item->Refresh();
    const bool filled = item->GetState() == boID;
    if (filled) {
      FillProperties(st, columns, *item, info, Service());
      props.tooleping->Load(*item, TVariant(std::static_pointer_cast<TBaseBO>(leping)));
      const int flags = FlagsOf(st, 8);
      item->SetFlags(flags);
      item->SetLoaded();  // before the codes: an unloaded item would read itself again for them
      if (flags & gifAnalyytika) try {
          auto codes = item->GetItemAnalyytika();
          anal.close();
          anal.setInt(u"GID", uid);
          while (anal.fetch()) {
            IPersistentBO kood;
            Service().GetPersistentBO(koodGUID, anal.asInt(0), kood);
            if (kood && !codes->Contains(kood)) codes->AddBO(kood);
          }
          anal.close();
        } catch (...) {
          item->Refresh();  // not left loaded without its codes
          throw;
        }
    }
    // A loaded live item takes the parent of this load; a loaded plan item keeps its own.
    if (filled || !plan) parentProp->Load(*item, TVariant(std::static_pointer_cast<TBaseBO>(parent)));
    const IAnyBOList children = item->NewChildList(false);
    item->AssignChildItems(children);
    if (parent)
      path.back().children->AddLoaded(item);
    else
      for (TLepingulisaKuuGrItems* list : lists) list->Add(item);
    path.push_back({item, dynamic_cast<IChildsBOListInternal*>(children.get()), leping});
    loaded[uid] = path.back();
  }
}

// -- Single items ----------------------------------------------------------------------------

void TBOMGraafikFBUIB::LoadTBOGraafikuItem(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto item = AsItem(bo);
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    vix::fb::Statement& st = LoadRow(q, bo, info, QStringLiteral(",Flags"));
    const int flags = FlagsOf(st, st.columnCount() - 1);
    if (item) item->SetFlags(flags);
    if (item && (flags & gifAnalyytika)) {
      vix::fb::Statement& anal = q.Prepare(kAnalSQL);
      anal.setInt(u"GID", bo->GetID());
      auto codes = item->GetItemAnalyytika();
      while (anal.fetch()) {
        IPersistentBO kood;
        Service().GetPersistentBO(BOClassGUID(cid::IBOAnalyytikaKood), anal.asInt(0), kood);
        if (kood && !codes->Contains(kood)) codes->AddBO(kood);
      }
    }
  });
}

void TBOMGraafikFBUIB::LoadTBOGrItemExtraData(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto data = std::dynamic_pointer_cast<TBOGrItemExtraData>(bo);
  const bool markused = data && data->LoadMarkused();
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    vix::fb::Statement& st =
        q.Prepare(QStringLiteral("SELECT BkColor,ImgIdx") + (markused ? QStringLiteral(",Markused") : QString()) +
                  QStringLiteral(" FROM ") + info.Table + QStringLiteral(" WHERE GrItem=:OID"));
    st.setInt(u"OID", bo->GetID());
    if (!st.fetch())
      throw EOPFError(QStringLiteral("Ei ole sellise ID-ga objekti! (%1: %2)").arg(bo->ClassName()).arg(bo->GetID()));
    const TBOClass& cls = bo->GetBOClass();
    cls.FindProperty(QStringLiteral("BkColor"))
        ->Load(*bo, TVariant(std::int32_t{st.isNull(0) ? kNoColor : st.asInt(0)}));
    if (markused)
      cls.FindProperty(QStringLiteral("Markused"))
          ->Load(*bo, TVariant(st.isNull(2) ? QString() : QString::fromUtf8(st.asBlob(2))));
    // what the item's save compares with the row it replaces (WriteItemRows)
    if (Service().ChecksStoredRows()) bo->SetReadRow(ReadRowOf(st, {0, markused ? 2 : -1}));
  });
}

// -- Saves -----------------------------------------------------------------------------------

TBOID TBOMGraafikFBUIB::SaveGraafikuItemTree(TBOGraafikuItem& item, TBOID parentID, TFBQuery& query,
                                             TOPFBOInfoRec& info, std::vector<IPersistentBO>& created) {
  TBOID uid = item.GetID();
  const TBOState state = item.GetState();
  if (uid == 0 || state == boNew || state == boChanged || state == boSaving) {
    const bool inserted = uid == 0;
    const TFBQuery::TRow row = query.PrepareRow(info, inserted);
    vix::fb::Statement& st = row.St;
    BindProperties(st, row.Fields, item);
    if (parentID != 0) st.setInt(u"Parent", parentID);
    query.ExecuteRow(row, item);
    if (inserted) uid = st.asInt(0);

    WriteItemRows(query, item, uid, inserted, QStringLiteral("TAB_GrAnalyytika"), QStringLiteral("TAB_GrExtData"));
  }
  for (int i = 0, n = item.ChildCount(); i < n; ++i) SaveGraafikuItemTree(*item.GetChild(i), uid, query, info, created);
  if (item.GetID() == 0) {
    query.GiveIdentity(item, uid);
    created.push_back(item.SharedThis());
  }
  return uid;
}

void TBOMGraafikFBUIB::SaveTBOGraafikuItem(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto item = AsItem(bo);
  if (!item) throw EOPFError(QStringLiteral("%1 ei ole graafiku item").arg(bo->ClassName()));
  TFBSaved saved;
  TFBQuery::Write(Database(), [&](TFBQuery& q) { SaveGraafikuItemTree(*item, 0, q, info, saved.Created); });
  // New activities enter the identity cache, the item too (the data manager adds it again).
  saved.Apply(*info.Cache);
}

void TBOMGraafikFBUIB::SaveKuuGraafik(const IAnyBOList& items, IProgressIndicator* progress) {
  const int count = items ? items->GetCount() : 0;
  auto* changes = dynamic_cast<IGraafikuMuudatused*>(items.get());
  IBOList<TBOGraafikuItem> deleted = changes ? changes->GetKustutatavad() : nullptr;
  TJatkuPunkt next;
  const bool hasNext =
      changes && count > 0 && changes->GetJatkuPunkt(next) && next.Reziim && next.NextDay != vix::NoDate;
  if (progress) {
    progress->SetText(QStringLiteral("Salvestan..."));
    progress->SetStepCount(count + 2);
  }
  TOPFBOInfoRec& info = *Service().GetInfo(BOClassGUID(cid::IBOGraafikuItem));
  TFBSaved saved;
  saved.Deleted = deleted;
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    DeleteStored(q, info.Table, deleted);
    if (progress) progress->Step();
    IBOTooleping leping;
    for (int i = 0; i < count; ++i) {
      auto item = AsItem(items->GetItem(i));
      if (!item) throw EOPFError(QStringLiteral("%1 ei ole graafiku item").arg(items->GetItem(i)->ClassName()));
      if (i == 0) leping = item->Tooleping();
      if (item->GetState() == boChanged) saved.Written.push_back(item);
      SaveGraafikuItemTree(*item, 0, q, info, saved.Created);
      if (progress) progress->Step();
    }
    if (hasNext) {
      vix::fb::Statement& st = q.Prepare(QStringLiteral(
          "UPDATE OR INSERT INTO TAB_ToolepinguReziim(Tooleping,Reziim,NextDay,DayIdx,Allyksus,YksusFlag)"
          "VALUES(:Tooleping,:Reziim,:NextDay,:DayIdx,:Allyksus,:YksusFlag) MATCHING(Tooleping, NextDay)"));
      if (leping) st.setInt(u"Tooleping", leping->GetID());
      st.setInt(u"Reziim", next.Reziim->GetID());
      st.setInt(u"NextDay", next.NextDay);
      st.setInt(u"DayIdx", next.DayIdx);
      if (next.Allyksus) st.setInt(u"Allyksus", next.Allyksus->GetID());
      st.setText(u"YksusFlag", enumName(next.YksusFlag).toString());
      st.execute();
    }
  });
  // Written changes are stored now: the items read as loaded again.
  saved.Apply(*info.Cache);
  if (progress) progress->Step();
}

// -- Imports -------------------------------------------------------------------------------

void TBOMGraafikFBUIB::SaveImportGraafik(const IGraafikImportInfo& importer, IProgressIndicator* progress) {
  switch (importer.GetItemClassID()) {
    case cid::IBOGraafikuItem:
      SaveImportGraafikuItems(importer, progress);
      break;
    case cid::IBOPlaneeringuItem:
      SaveImportPlaaniItems(importer, progress);
      break;
    default:
      break;
  }
}

void TBOMGraafikFBUIB::SaveImportGraafikuItems(const IGraafikImportInfo& importer, IProgressIndicator* progress) {
  const IGraafikImportInfo::TPlanAction action = importer.GetPlanAction();
  const IBOSnapshotName plan = importer.GetPlanToConfirm();
  const bool clear = importer.GetKustutaGraafik();
  const IBOList<TBOGraafikuItem> replaced = importer.GetReplacedItems();
  const IBOList<TBOGraafikuItem> items = importer.GetItems();
  const int count = items ? items->GetCount() : 0;
  if (action != IGraafikImportInfo::paNone && !plan)
    throw EOPFError(QStringLiteral("Kinnitatava planeeringu nimi peab olema määratud"));

  TOPFBOInfoRec& info = *Service().GetInfo(BOClassGUID(cid::IBOGraafikuItem));
  std::map<std::pair<TBOID, int>, IBOTooleping> touched;  // (contract, month number) done
  TFBSaved saved;
  saved.Deleted = replaced;
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    if (replaced && replaced->GetCount() > 0) {
      if (progress) progress->SetText(QStringLiteral("Kustuta kattuvat vahetused"));
      DeleteStored(q, info.Table, replaced);
    }
    if (progress) progress->SetStepCount(count);
    for (int i = 0; i < count; ++i) {
      const auto item = items->GetItem(i);
      const IBOTooleping leping = item->Tooleping();
      const TBOID lepingID = leping ? leping->GetID() : 0;
      const int y = vix::lib::YearOf(item->Kuupaev()), m = vix::lib::MonthOf(item->Kuupaev());
      const bool first = touched.emplace(std::pair{lepingID, vix::lib::MonthNumber(y, m)}, leping).second;
      if (first && action != IGraafikImportInfo::paNone) {
        bool confirm = action == IGraafikImportInfo::paAlways;
        // Read in this transaction, so that what the import did so far counts.
        if (!confirm) confirm = GetGrPlaanOlek(q, plan->GetID(), lepingID, y, m) == kpoKinnitamata;
        if (confirm) {
          SetGrPlaanOlek(q, plan->GetID(), lepingID, y, m, kpmKinnita);
          if (clear) {
            vix::fb::Statement& del =
                q.Prepare(QStringLiteral("EXECUTE PROCEDURE KustutaGraafik(:Y, :M, :TLepID, 'T', 'F', 'T', 'F')"));
            del.setInt(u"Y", y);
            del.setInt(u"M", m);
            del.setInt(u"TLepID", lepingID);
            del.execute();
          }
        }
      }
      SaveGraafikuItemTree(*item, 0, q, info, saved.Created);
      if (progress) progress->Step();
    }
  });
  saved.Apply(*info.Cache);
  // The months changed under the contracts' cached schedules.
  for (const auto& [key, leping] : touched) {
    int aasta = 0, kuu = 0;
    vix::lib::YearMonthOfNumber(key.second, aasta, kuu);
    if (leping) leping->ResetKuu(aasta, kuu);
  }
}

}  // namespace qor
