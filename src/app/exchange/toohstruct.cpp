/*
 * Turns the worked minutes of contracts into semicolon-separated lines and saves them as one
 * encoded file. Lines goes over the contracts twice: first it reads each contract's items and
 * feeds them to a tree of level combinations, then it walks the leaves and sums each contract's
 * minutes under the leaf's matcher. The vector of item lists keeps the order of the contracts,
 * which ties each cell to its header column. Export takes an empty list from Lines as a cancel and
 * encodes the whole text before WriteWholeFile is called.
 */
#include "exchange/toohstruct.h"

#include <QIODevice>

#include "exchange/exportfile.h"
#include "lib/codepage.h"
#include "lib/exception.h"
#include "lib/format.h"
#include "model/bocalcvar.h"
#include "model/ids.h"
#include "model/strconstee.h"
#include "opf/dm.h"
#include "opf/namedbo.h"
#include "opf/progress.h"
#include "schedule/analkombinatsioonielemendid.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/filtertl2blr.h"

namespace qor {

const QStringList& CodePageItems() {
  static const QStringList items{QStringLiteral("Süsteemi vaikimisi ANSI kodeering"), QStringLiteral("UTF8"),
                                 QStringLiteral("ANSI Latin 1; Western European (Windows 1252)"),
                                 QStringLiteral("ANSI Baltic; Baltic (Windows 1257)"),
                                 QStringLiteral("ISO 8859-13; Estonian")};
  return items;
}

int ResolveCodePage(int index, const QString& text) {
  // The system's ANSI code page of the program's users is Western European.
  static constexpr int pages[] = {vix::lib::kCpWestern, vix::lib::kCpUtf8, vix::lib::kCpWestern, vix::lib::kCpBaltic,
                                  vix::lib::kCpIso885913};
  // The table runs parallel to CodePageItems: item 3, the Baltic one, gives kCpBaltic, so a choice
  // added or moved there must be added or moved here too. Any index outside the table, not just
  // -1, falls through to the typed text.
  if (index >= 0 && index < int(std::size(pages))) return pages[index];
  const QString typed = text.trimmed();
  if (typed.isEmpty()) return vix::lib::kCpWestern;
  bool ok = false;
  const int page = typed.toInt(&ok);
  // " 1257 " is trimmed and accepted when IsKnownCodePage takes it; "abc" already fails in toInt.
  // The message quotes the text untrimmed, as it was typed.
  if (!ok || !vix::lib::IsKnownCodePage(page))
    throw vix::Exception(QStringLiteral("Kodeering \"") + text + QStringLiteral("\" ei ole toetatud"));
  return page;
}

// The default reader captures the two dates by value and not the object. A caller that replaces
// ReadItems must do so before Lines runs.
TTooHStructExport::TTooHStructExport(vix::opf::IOPF& dm, const TUserRights& rights, vix::TIntDate alates,
                                     vix::TIntDate kuni, TTooHStructSeaded seaded)
    : ReadItems([alates, kuni](TBOTooleping& leping) { return leping.GetGraafik(alates, kuni, nullptr); }),
      dm_(dm),
      rights_(rights),
      alates_(alates),
      kuni_(kuni),
      seaded_(std::move(seaded)) {}

QStringList TTooHStructExport::Lines(const std::vector<IBOTooleping>& lepingud,
                                     vix::opf::IProgressIndicator& indicator) {
  indicator.SetText(QStringLiteral("Analüütikakombinatsioonide otsimine..."));
  indicator.SetStepCount(int(lepingud.size()) * 2);
  const IAnalyytikaKombinatsioonidPtr tree =
      CreateRootAnalyytikaKombinatsioon(seaded_.Levels, "TTooHStructExport.Lines");
  // Each contract's items of the range, read once: every cell applies its combination's
  // test to them.
  std::vector<vix::opf::IBOList<TBOGraafikuItem>> items;
  items.reserve(lepingud.size());
  for (const IBOTooleping& leping : lepingud) {
    // A null or empty list is pushed too, so that items[i] stays the column of contract i; only
    // the tree is spared it.
    items.push_back(ReadItems(*leping));
    if (items.back() && items.back()->GetCount() > 0) tree->AddGrItems(items.back());
    indicator.Step();
    if (indicator.IsCancelled()) return {};
  }
  // Comes after the last AddGrItems and before the leaves are walked, since the leaves depend on
  // the items of all contracts together.
  tree->NormalizeItems();

  indicator.SetText(QStringLiteral("Salvestan summad..."));
  const IBOCalcVariable tootunnid = vix::opf::GetBOOf<TBOCalcVar>(dm_, TootunnidCalcVarId);
  if (!tootunnid) throw vix::Exception(QStringLiteral("Arvutatavat muutujat %1 ei ole andmebaasis").arg(1));
  const ITootajaFilterMatcherPtr condition = GetCalcVarFilter(*tootunnid);
  vix::lib::TFormatSettings fs = vix::lib::FormatSettings();
  // fs is a copy, so the chosen separator applies to this export alone.
  fs.DecimalSeparator = seaded_.Koma;

  QStringList lines;
  QStringList header;
  for (TGrAnalyytikaItem level : seaded_.Levels) header << QuotedField(AnalyysLevelCaption(level));
  for (const IBOTooleping& leping : lepingud) header << QuotedField(rights_.ContractFieldText(*leping, coltNimi));
  lines << header.join(u';');
  bool cancelled = false;
  tree->ForEach(akfLeaves, [&](const IBaseAnalyytikaKombinatsiooniElementPtr& leaf) {
    // The callback returns nothing that could stop ForEach, so after a cancel the remaining leaves
    // are passed over here.
    if (cancelled) return;
    QStringList fields;
    // The climb goes from the leaf upwards; prepending turns it round, so the values stand in the
    // top-down order of the level captions in the header.
    for (IBaseAnalyytikaKombinatsiooniElementPtr node = leaf; node; node = node->GetParent())
      fields.prepend(QuotedField(LevelValueText(*node, seaded_.Format)));
    const ITootajaFilterMatcherPtr matcher =
        condition ? TTootajaFilterEngine::CreateAND(condition, leaf->GetMatcher()) : leaf->GetMatcher();
    for (const auto& list : items) {
      std::int64_t minutid = 0;
      // Whole minutes are summed and divided only once, so no rounding builds up: 60 + 40 minutes
      // give 100 / 60, written 1.67 with the chosen separator. A null list gives 0.00.
      for (int i = 0; list && i < list->GetCount(); ++i) minutid += list->GetItem(i)->CombinationMinutes(*matcher);
      fields << QuotedField(vix::lib::FormatWith(fs, QStringLiteral("%.2f"), double(minutid) / 60.0));
    }
    lines << fields.join(u';');
    indicator.Step();
    cancelled = indicator.IsCancelled();
  });
  if (cancelled) return {};
  return lines;
}

bool TTooHStructExport::Export(const std::vector<IBOTooleping>& lepingud, const QString& fileName,
                               vix::opf::IProgressIndicator& indicator) {
  const QStringList lines = Lines(lepingud, indicator);
  // A finished run holds at least the header, even without contracts or leaves, so empty can only
  // mean cancelled.
  if (lines.isEmpty()) return false;
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  QByteArray bytes = vix::lib::EncodeCodePage(text, seaded_.CodePage);
  // The mark is put before the encoded bytes, not into the text, and only for UTF-8.
  if (seaded_.CodePage == vix::lib::kCpUtf8) bytes.prepend("\xEF\xBB\xBF");
  return WriteWholeFile(fileName, [&](QIODevice& file) {
    if (file.write(bytes) != bytes.size())
      throw vix::Exception(QStringLiteral("Faili \"%1\" ei saa kirjutada: %2").arg(fileName, file.errorString()));
    return true;
  });
}

}  // namespace qor
