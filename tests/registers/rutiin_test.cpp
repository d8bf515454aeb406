// Entry routines and their activity templates: captions, hot key texts, the packed rule
// word, zOrder renumbering, validation and the save with the activities.
#include <gtest/gtest.h>

#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/borutiin.h"
#include "userregs.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::UserSession;

TEST(Rutiin, ActivityCaptions) {
  UserSession s;
  auto& dm = *s.dm;
  struct Case {
    int tooliik;  // 0: none
    int alg;
    TRutiiniTooAlgus algus;
    TRutiiniTooLopp lopp;
    int allyksus, tasuliik;
    bool kysiAllyksus, kysiTasuliik;
    int kysiAnal;
    const char* caption;
  } cases[] = {
      {0, -1, rtaFixAlgus, rtlKysiKell, 0, 0, false, false, 0, "Küsi tegevus"},
      // a shift type shows its own hours and no start or end part
      {test::kOo, 600, rtaFixAlgus, rtlVahLopp, 0, 0, false, false, 0, "Öö (22:00 .. 07:00)"},
      {0, 90, rtaVahAlgusest, rtlVahLopp, 0, 0, false, false, 0, " 01:30 peale vahetuse algust kuni vahetuse lõpuni"},
      {test::kToo, 480, rtaFixAlgus, rtlKysiKestus, 0, 0, false, false, 0, "Töö algusega 08:00"},
      {test::kToo, -1, rtaFixAlgus, rtlNormToopaev, 0, 0, false, false, 0, "Töö, normtööpäeva pikkune"},
      {test::kToo, 30, rtaVahLopust, rtlVahNormTooH, 0, 0, false, false, 0,
       "Töö 00:30 enne vahetuse lõppu kuni hetkeni mil vahetusel täituvad päeva normtöötunnid"},
      {test::kToo, 0, rtaKysi, rtlVahPealeTooH, 0, 0, false, false, 0,
       "Töö kuni hetkeni mil vahetusel täituvad etteantud töötunnid"},
      {test::kToo, 0, rtaVahNormTooH, rtlKysiKell, 0, 0, false, false, 0,
       "Töö alates hetkest kui vahetusel täituvad päeva normtöötunnid"},
      {0, 0, rtaPaevVabaKoht, rtlKysiKell, 0, 0, false, false, 0, " algusega esimesel sobival hetkel antud päeval"},
      {0, 0, rtaVahKeskel, rtlKysiKell, 0, 0, false, false, 0, " vahetuse keskel"},
      {0, 0, rtaVahVabaKoht, rtlKysiKell, 0, 0, false, false, 0, " algusega esimesel sobival hetkel antud vahetusel"},
      {0, 0, rtaNormToopaev, rtlKysiKell, 0, 0, false, false, 0, " alates normtööpäeva pikkus vahetuse algusest"},
      {0, 0, rtaVahPealeTooH, rtlKysiKell, 0, 0, false, false, 0,
       " alates hetkest kui vahetusel täituvad etteantud töötunnid"},
      // an absence type has no start or end part
      {test::kPuhkus, 480, rtaFixAlgus, rtlVahLopp, 0, 0, false, false, 0, "Puhkus"},
      {test::kToo, -1, rtaFixAlgus, rtlKysiKell, test::kLadu, test::kPohipalk, false, false, 0,
       "Töö; allüksus: Ladu; tasuliik: Põhipalk"},
      {test::kToo, -1, rtaFixAlgus, rtlKysiKell, test::kLadu, test::kPohipalk, true, true, 0,
       "Töö; küsi allüksus; küsi tasuliik"},
      {0, -1, rtaFixAlgus, rtlKysiKell, 0, 0, false, false, 1, "; küsi 1 analüütikakood"},
      {0, -1, rtaFixAlgus, rtlKysiKell, 0, 0, false, false, 3, "; küsi 3 analüütikakoodi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    auto t = NewBOOf<TBOSisestusRutiiniToo>(dm);
    if (c.tooliik) t->Tooliik.Set(GetBOOf<TBOTooliik>(dm, c.tooliik));
    if (c.allyksus) t->Allyksus.Set(GetBOOf<TBOAllyksus>(dm, c.allyksus));
    if (c.tasuliik) t->Tasuliik.Set(GetBOOf<TBOTasuliik>(dm, c.tasuliik));
    t->AlgMinut.Set(c.alg);
    t->SetAlguseLiik(c.algus);
    t->SetLopuLiik(c.lopp);
    t->SetKysiAllyksus(c.kysiAllyksus);
    t->SetKysiTasuliik(c.kysiTasuliik);
    t->KysiAnalyytika.Set(c.kysiAnal);
    EXPECT_EQ(t->GetCaption().toStdString(), c.caption);
  }
}

TEST(Rutiin, HotKeyTexts) {
  const std::pair<std::uint16_t, const char*> keys[] = {
      {0x4074, "Ctrl+F5"},    {0, ""},
      {0x2041, "Shift+A"},    {0xC031, "Ctrl+Alt+1"},
      {0x002E, "Del"},        {0x6087, "Shift+Ctrl+F24"},
      {0x8060, "Alt+Num 0"},  {0x400D, "Ctrl+Enter"},
      {0x406A, "Ctrl+Num *"}, {0x006E, "Num Del"},
      {0x40FF, ""},
  };
  for (const auto& [key, text] : keys) EXPECT_EQ(ShortCutText(key).toStdString(), text) << key;
}

TEST(Rutiin, SavedWithActivitiesInListOrder) {
  int id = 0;
  {
    UserSession s;
    auto r = NewBOOf<TBOSisestusRutiin>(*s.dm);
    r->Name.Set(QStringLiteral("Hommik"));
    EXPECT_EQ(test::Findings(*r), QStringList{QStringLiteral("0|Tegevused|Vähemalt üks tegevus peab olema määratud")});
    r->HotKey.Set(0x4074);
    for (int kestus : {240, 30, 210}) {
      auto t = r->NewActivity();
      EXPECT_EQ(t->Rutiin(), r);
      EXPECT_EQ(r->GetActivities()->GetCount(), kestus == 240 ? 0 : kestus == 30 ? 1 : 2);  // not added by NewActivity
      t->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, test::kToo));
      t->Kestus.Set(kestus);
      t->SetLopuLiik(rtlKysiKestus);
      t->SetKysiAllyksus(true);  // the start and end rules stay
      EXPECT_EQ(t->Flags(), 16 | rtlKysiKestus << 8);
      r->GetActivities()->AddChild(t);
      EXPECT_EQ(t->zOrder(), r->GetActivities()->GetCount());
    }
    r->Save();
    id = r->GetID();
  }
  auto kestused = [](TBOSisestusRutiin& r) {
    QStringList out;
    for (int i = 0; i < r.GetActivities()->GetCount(); ++i) {
      auto t = r.GetActivities()->GetItem(i);
      out << QStringLiteral("%1:%2").arg(t->zOrder()).arg(t->Kestus());
    }
    return out.join(u' ');
  };
  {
    UserSession s;
    auto r = GetBOOf<TBOSisestusRutiin>(*s.dm, id);
    EXPECT_EQ(r->HotKey(), 0x4074);
    EXPECT_EQ(r->ShortcutStr(), QStringLiteral("Ctrl+F5"));
    EXPECT_EQ(kestused(*r), QStringLiteral("1:240 2:30 3:210"));
    EXPECT_EQ(r->GetActivities()->GetItem(0)->KysiAllyksus(), true);
    EXPECT_TRUE(test::Findings(*r).isEmpty());
    // the second removed and Modified called: the rest renumbered; a change of a stored
    // activity makes the routine changed
    r->GetActivities()->RemoveChild(r->GetActivities()->GetItem(1));
    r->Modified();
    EXPECT_EQ(kestused(*r), QStringLiteral("1:240 2:210"));
    r->Save();
    UserSession again;
    auto back = GetBOOf<TBOSisestusRutiin>(*again.dm, id);
    EXPECT_EQ(kestused(*back), QStringLiteral("1:240 2:210"));
    back->GetActivities()->GetItem(1)->Kestus.Set(200);
    EXPECT_EQ(back->GetState(), boChanged);
    back->Save();
  }
  UserSession s;
  EXPECT_EQ(kestused(*GetBOOf<TBOSisestusRutiin>(*s.dm, id)), QStringLiteral("1:240 2:200"));
}

}  // namespace
}  // namespace qor
