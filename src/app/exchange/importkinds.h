#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "model/enums.h"

// The kinds of objects an import makes (setup files name them by member name).
namespace qor {

// In order; the member names are a storage format (setup files, user settings).
enum TImporditavObjekt : std::uint8_t {
  ioAnalKlass,
  ioAnalKood,
  ioLisatasuLiik,
  ioAmet,
  ioAllyksus,
  ioIsik,
  ioTooleping,
  ioLepingulisa,
  ioGraafik,
  ioPuhkuseSaldo,
  ioUksekood
};
inline constexpr int kImporditavObjektCount = ioUksekood + 1;

template <>
const EnumNames& enumNames<TImporditavObjekt>();

// The wizard's list text: "Analüütikaklass", "Analüütikakood", "Lisatasu liik",
// "Ametinimetus", "Allüksus", "Isik", "Tööleping", "Töölepingulisa", "Graafik",
// "Puhkuse saldo", "Uksekood".
QString ImporditavObjektCaption(TImporditavObjekt kind);
// The member of a name trimmed of blanks, compared without regard to case; none for any
// other text.
std::optional<TImporditavObjekt> ImporditavObjektFromName(const QString& name);
// False for the kinds only the wizard imports (analytics classes and codes, extra-pay kinds).
bool ImportsOnCommandLine(TImporditavObjekt kind);

}  // namespace qor
