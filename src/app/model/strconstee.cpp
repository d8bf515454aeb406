/*
 * Turns enumeration ordinals into Estonian captions through constant tables, and packs and unpacks
 * bit fields. The tables are looked up by position, so a member inserted into an enumeration needs
 * its caption inserted at the same place here. The header's extern declarations, seen first, give
 * these constexpr arrays external linkage; without them they would be local to this unit. The list
 * of field captions is built through the single-caption lookup, and both mask routines take their
 * shift from one helper.
 */
#include "model/strconstee.h"

#include <bit>

namespace qor {

constexpr std::array<QStringView, 21> strToolepinguAndmevali = {
    u"Töötaja",       u"Eesnimi",       u"Perenimi",    u"Isikukood",         u"Kood",
    u"Lepingu nr",    u"Leping alates", u"Leping kuni", u"Lep.lisa nr",       u"Lep.lisa alates",
    u"Lep.lisa kuni", u"Amet",          u"Allüksus",    u"Töötundide meetod", u"Normtundide meetod",
    u"Normpäev",      u"Koormus",       u"Üle h per.",  u"Üle h algkuu",      u"Uksekood",
    u"Piirang"};

// Position 3 is the short form of the times (gdiTime) and position 5 the long one (gdiTime4); the
// shift name stands between them.
constexpr std::array<QStringView, 7> strGrDayInfo = {u"Vahetuse töötunnid",
                                                     u"Kuupäeva töötunnid",
                                                     u"Vahetusi",
                                                     u"Kellaajad (lühim võimalik esitus, nt \"8..17\")",
                                                     u"Vahetuse nimi",
                                                     u"Kellaajad (alati pikk esitus, nt \"8:00..17:00\")",
                                                     u"Töötunnid ja kellaajad"};

namespace {
// Same order as the enumerators of TGrDayInfo: a swap here would silently give a mode another
// mode's name.
constexpr QStringView kTGrDayInfo[] = {u"gdiATooH", u"gdiTTooH", u"gdiCount",  u"gdiTime",
                                       u"gdiName",  u"gdiTime4", u"gdiTH_Time"};
}  // namespace

template <>
const EnumNames& enumNames<TGrDayInfo>() {
  static constexpr EnumNames table(u"TGrDayInfo", kTGrDayInfo);
  return table;
}

// Positions 1 and 5 (gvVahetus and gvSnapshots) carry the same caption, so a view kind cannot be
// found back from its text.
constexpr std::array<QStringView, 6> strGraafikuVaade = {u"<none>", u"Vahetusi",   u"Töölisi",
                                                         u"Päevi",  u"Planeering", u"Vahetusi"};

constexpr std::array<QStringView, 10> strGrAnalyytikaItem = {
    u"?",          u"Sisestatud allüksus", u"Allüksus",         u"Tasuliik",   u"Tegevus",
    u"Nädalapäev", u"Analüütika klassid",  u"Analüütika klass", u"Analüütika", u"Analüütika kood"};

// Positions 0 to 3 alternate between plan and log, 4 to 11 compare the two shifts by start, end or
// length, and 12 and 13 bound their overlap.
constexpr std::array<QStringView, 14> strAjavahemikuPunkt = {u"Planeeringu vahetuse algus",
                                                             u"Logi vahetuse algus",
                                                             u"Planeeringu vahetuse lõpp",
                                                             u"Logi vahetuse lõpp",
                                                             u"varem algava vahetuse algus",
                                                             u"hiljem algava vahetuse algus",
                                                             u"varem lõppeva vahetuse lõpp",
                                                             u"hiljem lõppeva vahetuse lõpp",
                                                             u"lühema vahetuse algus",
                                                             u"pikema vahetuse algus",
                                                             u"lühema vahetuse lõpp",
                                                             u"pikema vahetuse lõpp",
                                                             u"Planeeringu ja Logi vahetuse kattuvuse algus",
                                                             u"Planeeringu ja Logi vahetuse kattuvuse lõpp"};

constexpr std::array<QStringView, 9> strSynteesitavKesus = {u"Planeeringu vahetuse kestus",
                                                            u"Logi vahetuse kestus",
                                                            u"Planeeringu vahetuse tunnid",
                                                            u"Logi vahetuse tunnid",
                                                            u"kattuvas osas Planeeringu tunnid",
                                                            u"kattuvas osas Logi tunnid",
                                                            u"Planeeringu ja Logi vahetuse kattuva osa pikkus",
                                                            u"töötaja normtööpäeva pikkus",
                                                            u"etteantud kestus"};

QString GetToolepinguAndmevaliNimi(TToolepinguAndmevali field) {
  // As an unsigned index a negative ordinal would become a huge number, so the one upper bound
  // check below covers both ends.
  const auto i = static_cast<std::size_t>(field);
  return i < strToolepinguAndmevali.size() ? strToolepinguAndmevali[i].toString() : QString();
}

QStringList ToolepinguAndmevaljadeNimed() {
  QStringList captions;
  // Counts in int because an unscoped enumeration has no ++ of its own; coltPiirang itself is
  // included.
  for (int f = coltNimi; f <= coltPiirang; ++f) captions << GetToolepinguAndmevaliNimi(TToolepinguAndmevali(f));
  return captions;
}

namespace {
// std::countr_zero(0) is 32, and shifting a 32-bit value by 32 is undefined, so an empty mask
// shifts by 0.
int maskShift(std::uint32_t mask) { return mask == 0 ? 0 : std::countr_zero(mask); }
}  // namespace

std::uint32_t GetMaskBits(std::uint32_t mask, std::uint32_t value) { return (value & mask) >> maskShift(mask); }

void SetMaskBits(std::uint32_t& target, std::uint32_t mask, std::uint32_t value) {
  // With target 0x1234, mask 0xF0 and value 0x1A, clearing the field leaves 0x1204, the shifted
  // value 0x1A0 is cut to 0xA0, and the result is 0x12A4.
  target = (target & ~mask) | ((value << maskShift(mask)) & mask);
}

}  // namespace qor
