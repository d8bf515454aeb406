/*
 * Holds the names and captions of the import kinds in two tables indexed by the enum value, and
 * looks kinds up by name.
 */
#include "exchange/importkinds.h"

#include "exchange/importtable.h"

namespace qor {

namespace {

// Position is meaning: ioAllyksus has value 4, so its name and its caption must both be the fifth
// entry.
constexpr QStringView kNames[] = {u"ioAnalKlass", u"ioAnalKood",     u"ioLisatasuLiik", u"ioAmet",
                                  u"ioAllyksus",  u"ioIsik",         u"ioTooleping",    u"ioLepingulisa",
                                  u"ioGraafik",   u"ioPuhkuseSaldo", u"ioUksekood"};
constexpr QStringView kCaptions[] = {u"Analüütikaklass", u"Analüütikakood", u"Lisatasu liik", u"Ametinimetus",
                                     u"Allüksus",        u"Isik",           u"Tööleping",     u"Töölepingulisa",
                                     u"Graafik",         u"Puhkuse saldo",  u"Uksekood"};
// Catches a kind added without its name or caption (ioUksekood is 10, so both need 11 entries),
// but not two entries swapped.
static_assert(std::size(kNames) == kImporditavObjektCount && std::size(kCaptions) == kImporditavObjektCount);

}  // namespace

template <>
const EnumNames& enumNames<TImporditavObjekt>() {
  static constexpr EnumNames table(u"TImporditavObjekt", kNames);
  return table;
}

// The index is not checked, so kind must be a real member.
QString ImporditavObjektCaption(TImporditavObjekt kind) { return kCaptions[kind].toString(); }

std::optional<TImporditavObjekt> ImporditavObjektFromName(const QString& name) {
  return enumFromName<TImporditavObjekt>(TrimBlanks(name));
}

// Lists the exceptions, so a newly added kind is accepted on the command line unless it is named
// here.
bool ImportsOnCommandLine(TImporditavObjekt kind) {
  return kind != ioAnalKlass && kind != ioAnalKood && kind != ioLisatasuLiik;
}

}  // namespace qor
