/*
 * Checks the caption tables against their enumerations, and the two helpers that read and write a
 * bit field under a mask. Table sizes and texts are compared in member order, so a member added or
 * moved without its caption shows as a wrong count or a shifted text. Employee field names go
 * through a lookup function instead, called with each index in turn and once past the end. The
 * mask helpers run over hexadecimal cases that include an empty mask and the full 32 bits.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "model/strconstee.h"
#include "support/expect_throw.h"

namespace qor {
namespace {

// Copies a table of string views into a QStringList, so one EXPECT_EQ compares both texts and
// order. N is deduced from the argument, so the tables may differ in length.
template <std::size_t N>
QStringList texts(const std::array<QStringView, N>& table) {
  QStringList out;
  for (QStringView s : table) out << s.toString();
  return out;
}

// Each table has one caption per member of its enumeration, in member order.
TEST(CaptionTables, OneCaptionPerMemberInMemberOrder) {
  EXPECT_EQ(strToolepinguAndmevali.size(), static_cast<std::size_t>(enumNames<TToolepinguAndmevali>().count()));
  EXPECT_EQ(strGrAnalyytikaItem.size(), static_cast<std::size_t>(enumNames<TGrAnalyytikaItem>().count()));
  EXPECT_EQ(strAjavahemikuPunkt.size(), static_cast<std::size_t>(enumNames<TAjavahemikuPunkt>().count()));
  EXPECT_EQ(strSynteesitavKesus.size(), static_cast<std::size_t>(enumNames<TSynteesitavKesus>().count()));
  // The size is taken from the last member's ordinal plus one; with the seven captions listed
  // below, gdiTH_Time has to be 6.
  EXPECT_EQ(strGrDayInfo.size(), static_cast<std::size_t>(gdiTH_Time) + 1);
  EXPECT_EQ(strGraafikuVaade.size(), static_cast<std::size_t>(gvSnapshots) + 1);

  EXPECT_EQ(
      texts(strGrDayInfo),
      (QStringList{QStringLiteral("Vahetuse töötunnid"), QStringLiteral("Kuupäeva töötunnid"),
                   QStringLiteral("Vahetusi"), QStringLiteral("Kellaajad (lühim võimalik esitus, nt \"8..17\")"),
                   QStringLiteral("Vahetuse nimi"), QStringLiteral("Kellaajad (alati pikk esitus, nt \"8:00..17:00\")"),
                   QStringLiteral("Töötunnid ja kellaajad")}));
  EXPECT_EQ(texts(strGraafikuVaade),
            (QStringList{QStringLiteral("<none>"), QStringLiteral("Vahetusi"), QStringLiteral("Töölisi"),
                         QStringLiteral("Päevi"), QStringLiteral("Planeering"), QStringLiteral("Vahetusi")}));
  // Two members share one caption, so searching this table by text can't tell them apart.
  EXPECT_EQ(strGraafikuVaade[gvVahetus], strGraafikuVaade[gvSnapshots]);
  EXPECT_EQ(texts(strGrAnalyytikaItem),
            (QStringList{QStringLiteral("?"), QStringLiteral("Sisestatud allüksus"), QStringLiteral("Allüksus"),
                         QStringLiteral("Tasuliik"), QStringLiteral("Tegevus"), QStringLiteral("Nädalapäev"),
                         QStringLiteral("Analüütika klassid"), QStringLiteral("Analüütika klass"),
                         QStringLiteral("Analüütika"), QStringLiteral("Analüütika kood")}));
  // The synthesis captions keep their lower-case first letters where the texts have them.
  EXPECT_EQ(strAjavahemikuPunkt[avpPlanVahAlgus], u"Planeeringu vahetuse algus");
  EXPECT_EQ(strAjavahemikuPunkt[avpVarasemAlgus], u"varem algava vahetuse algus");
  EXPECT_EQ(strAjavahemikuPunkt[avpPikemVahLop], u"pikema vahetuse lõpp");
  EXPECT_EQ(strAjavahemikuPunkt[avpKattubLopp], u"Planeeringu ja Logi vahetuse kattuvuse lõpp");
  EXPECT_EQ(strSynteesitavKesus[skKattuvFilterPlan], u"kattuvas osas Planeeringu tunnid");
  EXPECT_EQ(strSynteesitavKesus[skNormpaev], u"töötaja normtööpäeva pikkus");
  EXPECT_EQ(strSynteesitavKesus[skFixKestus], u"etteantud kestus");
}

TEST(CaptionTables, EmployeeFieldNames) {
  const QStringList expected{QStringLiteral("Töötaja"),
                             QStringLiteral("Eesnimi"),
                             QStringLiteral("Perenimi"),
                             QStringLiteral("Isikukood"),
                             QStringLiteral("Kood"),
                             QStringLiteral("Lepingu nr"),
                             QStringLiteral("Leping alates"),
                             QStringLiteral("Leping kuni"),
                             QStringLiteral("Lep.lisa nr"),
                             QStringLiteral("Lep.lisa alates"),
                             QStringLiteral("Lep.lisa kuni"),
                             QStringLiteral("Amet"),
                             QStringLiteral("Allüksus"),
                             QStringLiteral("Töötundide meetod"),
                             QStringLiteral("Normtundide meetod"),
                             QStringLiteral("Normpäev"),
                             QStringLiteral("Koormus"),
                             QStringLiteral("Üle h per."),
                             QStringLiteral("Üle h algkuu"),
                             QStringLiteral("Uksekood"),
                             QStringLiteral("Piirang")};
  QStringList names;
  for (int i = 0; i < enumNames<TToolepinguAndmevali>().count(); ++i)
    names << GetToolepinguAndmevaliNimi(static_cast<TToolepinguAndmevali>(i));
  EXPECT_EQ(names, expected);
  // The list above has 21 names at indexes 0 to 20, so 21 is the first index past the end and must
  // give an empty string.
  EXPECT_EQ(GetToolepinguAndmevaliNimi(static_cast<TToolepinguAndmevali>(21)), QString());
}

TEST(MaskBits, ReadAndWriteFieldsUnderAMask) {
  struct GetCase {
    std::uint32_t mask, value, expected;
  };
  // The result is the masked part shifted down to bit 0: 0x1234 under 0xF0 leaves 0x30, which
  // reads as 3. A zero mask has no lowest set bit to shift by and must give 0.
  const GetCase gets[] = {
      {0xF0, 0x1234, 3},
      {0x1000, 0x1FFF, 1},
      {0xF00, 0xF2FF, 2},
      {0x80000000, 0xFFFFFFFF, 1},
      {0xFFFFFFFF, 0x12345678, 0x12345678},
      {0x00F0000, 0x0210000, 1},
      {0, 0xFFFFFFFF, 0},
  };
  for (const GetCase& c : gets) EXPECT_EQ(GetMaskBits(c.mask, c.value), c.expected) << std::hex << c.mask;

  struct SetCase {
    std::uint32_t target, mask, value, expected;
  };
  // The value is shifted up to the mask's lowest bit and replaces the old field: 0xFFFF under
  // 0xF00 is cleared to 0xF0FF, takes 0x200 and ends as 0xF2FF. In the second wide case 0x1FF
  // becomes 0x1FF0, is cut to 0x0FF0, and 0xA00A ends as 0xAFFA.
  const SetCase sets[] = {
      {0xFFFF, 0xF00, 2, 0xF2FF},
      {0, 0xF0, 0xF, 0xF0},
      {0x12345678, 0xFFFFFFFF, 7, 7},
      {0xFFFFFFFF, 0x80000000, 0, 0x7FFFFFFF},
      {0x00AB0000, 0x0000FF00, 0x12, 0x00AB1200},
      // A value wider than its field stays inside the field: the neighbours keep their bits.
      {0x0000, 0xF0, 0x1F, 0xF0},
      {0xA00A, 0x0FF0, 0x1FF, 0xAFFA},
      // No field: nothing changes.
      {0x1234, 0, 0xFF, 0x1234},
  };
  for (const SetCase& c : sets) {
    // SetMaskBits changes its first argument in place, so a copy is passed and the failure message
    // can still print the original target.
    std::uint32_t target = c.target;
    SetMaskBits(target, c.mask, c.value);
    EXPECT_EQ(target, c.expected) << std::hex << c.target << " " << c.mask << " " << c.value;
  }
}

}  // namespace
}  // namespace qor
