// The schedule manager's loads and saves of users' entry defaults with their analytics
// codes (link table SYS_UserTooDefAnal), and the defaults a user starts from.
#include "dm/itemrows.h"
#include "dm/managers.h"
#include "fb/statement.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/firebird/fbdm.h"
#include "opf/firebird/fbquery.h"
#include "schedule/botoodefault.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;

namespace {

// The cast runs before any query, so an object of another class fails early, with an error naming
// the calling operation and the object's actual class.
std::shared_ptr<TBOTooDefaultSetup> AsTooDefault(const IPersistentBO& bo, const char* operation) {
  auto set = std::dynamic_pointer_cast<TBOTooDefaultSetup>(bo);
  if (!set)
    throw EOPFError(
        QStringLiteral("%1: %2 ei ole sisestamise vaikeseade").arg(QLatin1String(operation), bo->ClassName()));
  return set;
}

}  // namespace

void TBOMGraafikFBUIB::PublishTooDefaultMethods() {
  Methods().Publish(QStringLiteral("LoadTBOTooDefaultSetup"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { LoadTBOTooDefaultSetup(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBOTooDefaultSetup"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBOTooDefaultSetup(bo, info); });
}

void TBOMGraafikFBUIB::LoadTBOTooDefaultSetup(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  const auto set = AsTooDefault(bo, "LoadTBOTooDefaultSetup");
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    LoadRow(q, bo, info);
    ReadCodeRows(q, Service(), QStringLiteral("SYS_UserTooDefAnal"), QStringLiteral("TooDef"), bo->GetID(),
                 *set->GetItemAnalyytika());
  });
}

void TBOMGraafikFBUIB::SaveTBOTooDefaultSetup(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  const auto set = AsTooDefault(bo, "SaveTBOTooDefaultSetup");
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    // Identity 0 marks a default that is not stored yet. The answer is kept here because it
    // decides at the end whether the object receives a new identity.
    const bool isNew = bo->GetID() == 0;
    const TBOID uid = WriteObjectRow(q, info, *bo);
    // The link rows are replaced as a whole instead of compared: with codes 4 and 7 stored and 7
    // and 9 in the list, both old rows go, then 7 and 9 are inserted. The delete also runs for an
    // empty list, which is how removing the last code reaches the table.
    vix::fb::Statement& clear = q.Prepare(QStringLiteral("DELETE FROM SYS_UserTooDefAnal WHERE(TooDef = :TD)"));
    clear.setInt(u"TD", uid);
    clear.execute();
    if (const auto codes = set->GetItemAnalyytika(); codes && codes->GetCount() > 0) {
      vix::fb::Statement& ins =
          q.Prepare(QStringLiteral("INSERT INTO SYS_UserTooDefAnal(TooDef, AnalKood) VALUES(:TD, :AK)"));
      for (int i = 0; i < codes->GetCount(); ++i) {
        ins.setInt(u"TD", uid);
        ins.setInt(u"AK", codes->GetItem(i)->GetID());
        ins.execute();
      }
    }
    // The link rows bind uid, not the object's own GetID(), because this method hands over a new
    // identity only here. A failing insert skips this call.
    if (isNew) q.GiveIdentity(*bo, uid);
  });
}

// Only identities leave the read block; the objects are fetched or created once it has ended. A
// newly created default is returned without being saved.
IBOTooDefaultSetup TBOMGraafikFBUIB::GetUserTooDefaults(const std::shared_ptr<TBOSysUser>& user) {
  if (!user) throw EOPFError(QStringLiteral("GetUserTooDefaults: kasutaja puudub"));
  TBOID stored = 0;
  std::vector<TBOID> allyksused;
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    // If a user has several stored defaults, the lowest UID wins, so repeated calls pick the same
    // one.
    vix::fb::Statement& st =
        q.Prepare(QStringLiteral("SELECT FIRST 1 UID FROM SYS_UserTooDefaults WHERE UserID = :U ORDER BY UID"));
    st.setInt(u"U", user->GetID());
    if (st.fetch()) {
      // This leaves the lambda only. The SYS_UserAY rows matter just when nothing is stored.
      stored = st.asInt(0);
      return;
    }
    // Two rows are enough to tell one from several: 12 alone gives size 1, while 12, 15 and 20
    // give size 2.
    vix::fb::Statement& ay = q.Prepare(QStringLiteral("SELECT FIRST 2 Allyksus FROM SYS_UserAY WHERE UserID = :U"));
    ay.setInt(u"U", user->GetID());
    while (ay.fetch()) allyksused.push_back(ay.asInt(0));
  });
  if (stored != 0) return GetBOOf<TBOTooDefaultSetup>(Service(), stored);
  auto set = NewBOOf<TBOTooDefaultSetup>(Service());
  if (!set) throw EOPFError(QStringLiteral("GetUserTooDefaults: vaikeseadet ei saa luua"));
  set->User.Set(user);
  // With no row or more than one there is no single choice, so Allyksus and YksusFlag keep the new
  // object's initial values.
  if (allyksused.size() == 1) {
    set->Allyksus.Set(GetBOOf<TBOAllyksus>(Service(), allyksused.front()));
    set->YksusFlag.Set(ggpfReplace);
  }
  return set;
}

}  // namespace qor
