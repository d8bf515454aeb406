// The schedule manager's own loads and saves of synthesis rules: activity templates with
// their analytics codes in link tables, and a rule set saved with its match rules, their
// templates and its no-match template in one transaction.
#include "dm/itemrows.h"
#include "dm/managers.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/errors.h"
#include "opf/firebird/fbdm.h"
#include "opf/firebird/fbquery.h"
#include "schedule/bogrmerge.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;

namespace {

const QString kTooCodes = QStringLiteral("TAB_SynteesiReegliTooAnal");
const QString kNoMatchCodes = QStringLiteral("TAB_SynteesiReegelNMTooAnal");
const QString kOwner = QStringLiteral("Owner");

// Writes a template's row and its codes in the caller's transaction and answers its UID.
// A new template is given its identity (noted in `saved`) when `giveIdentity`; a stored
// one whose codes were never read keeps its stored codes.
TBOID writeToo(TFBQuery& q, TOPFBOInfoRec& info, TBaseSynteesitavTooBO& too, const QString& codesTable,
               bool giveIdentity, TFBSaved* saved) {
  const bool inserted = too.GetID() == 0;
  const TBOState state = too.GetState();
  const TBOID uid = WriteObjectRow(q, info, too);
  const auto& codes = too.HeldAnalyytika();
  if (inserted || codes) WriteCodeRows(q, codesTable, kOwner, uid, codes.get(), inserted);
  if (inserted && giveIdentity) {
    q.GiveIdentity(too, uid);
    if (saved) saved->Created.push_back(too.SharedThis());
  } else if (!inserted && state == boChanged && saved) {
    saved->Written.push_back(too.SharedThis());
  }
  return uid;
}

TBaseSynteesitavTooBO& asToo(const IPersistentBO& bo, const char* method) {
  auto* too = dynamic_cast<TBaseSynteesitavTooBO*>(bo.get());
  if (!too)
    throw EOPFError(QStringLiteral("%1: %2 ei ole sünteesi tegevus").arg(QLatin1String(method), bo->ClassName()));
  return *too;
}

}  // namespace

void TBOMGraafikFBUIB::PublishSyntMethods() {
  const auto withCodes = [this](const QString& table) -> TOPFBOMethod {
    return [this, table](const IPersistentBO& bo, TOPFBOInfoRec& info) {
      TFBQuery::Read(Database(), [&](TFBQuery& q) {
        LoadRow(q, bo, info);
        if (auto* too = dynamic_cast<TBaseSynteesitavTooBO*>(bo.get()))
          ReadCodeRows(q, Service(), table, kOwner, bo->GetID(), *too->Analyytika());
      });
    };
  };
  Methods().Publish(QStringLiteral("LoadTBOSynteesitavToo"), withCodes(kTooCodes));
  Methods().Publish(QStringLiteral("LoadTBOSynteesitavTooNoMatch"), withCodes(kNoMatchCodes));
  Methods().Publish(
      QStringLiteral("SaveTBOSynteesitavTooNoMatch"), [this](const IPersistentBO& bo, TOPFBOInfoRec& info) {
        TBaseSynteesitavTooBO& too = asToo(bo, "SaveTBOSynteesitavTooNoMatch");
        TFBSaved saved;
        TFBQuery::Write(Database(), [&](TFBQuery& q) { writeToo(q, info, too, kNoMatchCodes, true, &saved); });
        saved.Apply(*info.Cache);
      });
  // A match rule's template in the rule set's transaction. New templates are not given
  // their identity: the rule set's refresh after the save drops its lists, which are read
  // again.
  Methods().PublishInTrn(QStringLiteral("SaveInTrnTBOSynteesitavToo"),
                         [](const IPersistentBO& bo, TOPFBOInfoRec& info, TOPFTrnContext& trn) {
                           auto* q = dynamic_cast<TFBQuery*>(&trn);
                           if (!q) throw EOPFError(QStringLiteral("SaveInTrnTBOSynteesitavToo: vale transaktsioon"));
                           writeToo(*q, info, asToo(bo, "SaveInTrnTBOSynteesitavToo"), kTooCodes, false, nullptr);
                         });
  Methods().Publish(QStringLiteral("SaveTBOGrSynthesisRule"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBOGrSynthesisRule(bo, info); });
}

void TBOMGraafikFBUIB::SaveTBOGrSynthesisRule(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto rule = std::dynamic_pointer_cast<TBOGrSynthesisRule>(bo);
  if (!rule) throw EOPFError(QStringLiteral("SaveTBOGrSynthesisRule: %1 ei ole sünteesi reegel").arg(bo->ClassName()));
  TOPFBOInfoRec& noMatchInfo = Service().InfoOf(BOClassGUID(cid::IBOSynteesitavTooNoMatch));
  const IBOSynteesitavTooNoMatch noMatch = rule->NoMatchToo();
  const TNoMatchSynthesisRule mode = rule->NoMatchRule();
  const bool writeNoMatch = noMatch && (mode == nmsrLogPlus || mode == nmsrCustom) &&
                            (noMatch->GetState() == boNew || noMatch->GetState() == boChanged);
  // The no-match template goes first (the rule set's row names it), in the same
  // transaction, so a failure leaves neither written.
  TFBSaved saved;
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    if (writeNoMatch) writeToo(q, noMatchInfo, *noMatch, kNoMatchCodes, true, &saved);
    SaveWithChildren(bo, info, q);
  });
  saved.Apply(*noMatchInfo.Cache);
}

}  // namespace qor
