/*
 * Builds the record of a business-object class from a textual column map and looks fields up in it
 * by property. NewBOInfo splits the map, sorts the entries and turns each into a field, keeping
 * SelectList in step with Fields so that a selected column and its field share an index.
 * FindFieldInfo searches the mapped fields first and falls back on the implied key.
 */
#include "opf/info.h"

#include <algorithm>

#include "opf/manager.h"

namespace vix::opf {

// The answer points into `info`, so it holds only while the record lives and its Fields are not
// changed.
TOPFBOFieldInfo FindFieldInfo(const TOPFBOInfoRec& info, const QString& propName) {
  for (const TOPFBOFieldInfoRec& f : info.Fields)
    if (f.Property == propName) return &f;
  if (info.KeyField.Property == propName) return &info.KeyField;
  return nullptr;
}

namespace {

QString upperAscii(QString s) {
  for (QChar& c : s)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return s;
}

QString nameOf(const QString& entry) {
  const qsizetype eq = entry.indexOf(QLatin1Char('='));
  return eq < 0 ? entry : entry.left(eq);
}

QString valueOf(const QString& entry) {
  const qsizetype eq = entry.indexOf(QLatin1Char('='));
  return eq < 0 ? QString() : entry.mid(eq + 1);
}

QStringList splitMap(const QString& map) {
  QStringList entries;
  QString current;
  for (QChar c : map) {
    // Blanks separate entries just as commas do: "A=X, B=Y" gives two entries, while "A = X" falls
    // apart into three.
    if (c == QLatin1Char(',') || c.unicode() <= 0x20) {
      if (!current.isEmpty()) entries.append(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.isEmpty()) entries.append(current);
  return entries;
}

}  // namespace

std::unique_ptr<TOPFBOInfoRec> NewBOInfo(const std::shared_ptr<IOPFBOManager>& manager, const TBOClass& boClass,
                                         const QString& caption, const QString& columnMap, const QString& table) {
  auto info = std::make_unique<TOPFBOInfoRec>();
  info->Manager = manager;
  info->BOClass = &boClass;
  info->Caption = caption;
  if (manager) manager->GetMethod(boClass, bmkLoad, info->LoadMethod, info->LoadIsGeneric);
  info->Cache = std::make_unique<TBOCacheDictonary>();
  info->Table = table;

  QStringList entries = splitMap(columnMap);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const QString& a, const QString& b) { return upperAscii(a) < upperAscii(b); });
  QStringList columns;
  for (const QString& entry : entries) {
    TOPFBOFieldInfoRec field;
    field.Column = nameOf(entry);
    const QString key = upperAscii(field.Column);
    // A column listed twice yields two fields with the same property: for "a=X,A=Y" both find the
    // entry a=X, the first match in sorted order.
    const auto first =
        std::find_if(entries.begin(), entries.end(), [&](const QString& e) { return upperAscii(nameOf(e)) == key; });
    field.Property = valueOf(*first);
    field.PropInfo = boClass.FindProperty(field.Property);
    info->Fields.push_back(field);
    columns.append(field.Column);
  }
  info->SelectList = columns.join(QLatin1Char(','));
  info->KeyField.Column = QStringLiteral("UID");
  info->KeyField.Property = QStringLiteral("ID");
  info->KeyField.PropInfo = boClass.FindProperty(QStringLiteral("ID"));
  return info;
}

}  // namespace vix::opf
