#include <gtest/gtest.h>

#include "model/bocalcvar.h"
#include "model/bokalender.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "opf/errors.h"
#include "session.h"
#include "support/expect_throw.h"

// The structure's one-column UNIQUE and NOT NULL rules on names and codes, as the named
// objects' validation applies them before a save.
namespace qor {
namespace {

using namespace vix::opf;
using test::Session;

using NewNamed = std::shared_ptr<TBaseNamedBO> (*)(Session&, const QString&, const QString&);

template <class C>
std::shared_ptr<TBaseNamedBO> New(Session& s, const QString& name, const QString& kood) {
  auto bo = NewBOOf<C>(*s.dm);
  bo->Name.Set(name);
  if constexpr (std::is_base_of_v<TBaseNamedExBO, C>) bo->Kood.Set(kood);
  return bo;
}

QString Refusal(const QString& finding) { return QStringLiteral("Vigased andmed:\r\n - ") + finding + "\r\n"; }

struct Case {
  const char* what;
  NewNamed make;
  // The first row saves (none: a seed row holds the value); the second takes the value
  // and is refused; the third differs in it and saves.
  const char* first[2];   // name, code
  const char* second[2];  // name, code
  const char* finding;
  const char* third[2];
};

TEST(UniqueNames, ASecondRowWithATakenNameOrCodeIsRefusedAndADistinctOneSaves) {
  const Case cases[] = {
      {"pay type by name",
       New<TBOTasuliik>,
       {"Uq põhipalk", "UQP1"},
       {"Uq põhipalk", "UQP2"},
       "Nimi \"Uq põhipalk\" on juba kasutusel",
       {"Uq lisapalk", "UQP2"}},
      {"pay type by code",
       New<TBOTasuliik>,
       {"Uq tasu A", "UQT"},
       {"Uq tasu B", "UQT"},
       "Kood \"UQT\" on juba kasutusel",
       {"Uq tasu B", "UQT2"}},
      {"work type by mark",
       New<TBOTooliik>,
       {"Uq päevatöö", "UQD"},
       {"Uq öötöö", "UQD"},
       "Kood \"UQD\" on juba kasutusel",
       {"Uq öötöö", "UQN"}},
      {"extra-pay kind by code",
       New<TBOLisatasuLiik>,
       {"Uq õhtutasu", "UQE"},
       {"Uq ööpreemia", "UQE"},
       "Kood \"UQE\" on juba kasutusel",
       {"Uq ööpreemia", "UQO"}},
      {"analytics class",
       New<TBOAnalyytikaKlass>,
       {"Uq projektid", ""},
       {"Uq projektid", ""},
       "Nimi \"Uq projektid\" on juba kasutusel",
       {"Uq kliendid", ""}},
      {"calendar",
       New<TBOKalender>,
       {"Uq kalender", ""},
       {"Uq kalender", ""},
       "Nimi \"Uq kalender\" on juba kasutusel",
       {"Uq teine kalender", ""}},
      {"hour kind by code",
       New<TBOTootundideLiik>,
       {"Uq päevatunnid", "UQH"},
       {"Uq öötunnid", "UQH"},
       "Kood \"UQH\" on juba kasutusel",
       {"Uq öötunnid", "UQH2"}},
      // Seed rows hold their names too.
      {"plan name of the seed",
       New<TBOSnapshotName>,
       {nullptr, nullptr},
       {"Plaan", ""},
       "Nimi \"Plaan\" on juba kasutusel",
       {"Uq plaan", ""}},
      {"holiday kind of the seed",
       New<TBOPyhaLiik>,
       {nullptr, nullptr},
       {"Riigipüha", ""},
       "Nimi \"Riigipüha\" on juba kasutusel",
       {"Uq rahvuspüha", ""}},
      {"calculated variable of the seed",
       New<TBOCalcVar>,
       {nullptr, nullptr},
       {"Töötunnid", "UQC"},
       "Nimi \"Töötunnid\" on juba kasutusel",
       {"Uq töötunnid", "UQC"}},
  };
  Session s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.first[0]) {
      auto first = c.make(s, QString::fromUtf8(c.first[0]), QString::fromUtf8(c.first[1]));
      first->Save();
      ASSERT_NE(first->GetID(), 0);
    }
    auto second = c.make(s, QString::fromUtf8(c.second[0]), QString::fromUtf8(c.second[1]));
    EXPECT_THROW_MSG(second->Save(), EBOError, Refusal(QString::fromUtf8(c.finding)));
    EXPECT_EQ(second->GetState(), boNew);
    EXPECT_EQ(second->GetID(), 0);

    auto third = c.make(s, QString::fromUtf8(c.third[0]), QString::fromUtf8(c.third[1]));
    third->Save();
    EXPECT_NE(third->GetID(), 0);
    // Its own stored name and code are not in its way.
    third->Save();
    EXPECT_EQ(test::Findings(*third), QStringList());
  }
}

TEST(UniqueNames, AnEmptyRequiredCodeIsRefused) {
  Session s;
  auto kind = New<TBOTootundideLiik>(s, QStringLiteral("Uq õhtutunnid"), QString());
  EXPECT_TRUE(kind->GetMetadata()->IsRequired(QStringLiteral("Kood")));
  EXPECT_THROW_MSG(kind->Save(), EBOError, Refusal(QStringLiteral("Kood peab olema määratud")));
  EXPECT_EQ(kind->GetState(), boNew);
  EXPECT_EQ(kind->GetID(), 0);
  // Codes are required only where the structure says so: pay types save without one, and
  // rows without a code do not share one.
  for (const char* name : {"Uq koodita tasu", "Uq teine koodita tasu"}) {
    auto tasu = New<TBOTasuliik>(s, QString::fromUtf8(name), QString());
    EXPECT_FALSE(tasu->GetMetadata()->IsRequired(QStringLiteral("Kood")));
    tasu->Save();
    EXPECT_NE(tasu->GetID(), 0);
  }
  // A code given saves.
  std::static_pointer_cast<TBaseNamedExBO>(kind)->Kood.Set(QStringLiteral("UQOH"));
  kind->Save();
  EXPECT_NE(kind->GetID(), 0);
}

}  // namespace
}  // namespace qor
