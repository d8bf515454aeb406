// What a user reads on the boxes and dialogs Qt draws itself: Estonian, from the program's one
// translator of Qt's texts.
#include "shell/base/stocktexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "shell/base/msgboxquestions.h"
#include "shell/shellfixture.h"

namespace qor {
namespace {

class StockTexts : public test::WindowTest {};

// Questions, messages and errors of the program: Estonian buttons, and the answer of the
// button chosen.
TEST_F(StockTexts, MessageBoxButtons) {
  TMessageBoxQuestions boxes;
  QStringList seen;
  WhenOpen<QMessageBox>([&](QMessageBox& box) {
    seen << ButtonTexts(box).join(u',');
    box.button(QMessageBox::Yes)->click();
  });
  EXPECT_TRUE(boxes.Confirm(QStringLiteral("Kas kustutan?")));
  WhenOpen<QMessageBox>([&](QMessageBox& box) {
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
    box.button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(boxes.Confirm(QStringLiteral("Kas kustutan?")));
  WhenOpen<QMessageBox>([&](QMessageBox& box) {
    seen << ButtonTexts(box).join(u',');
    // A short text leaves the title readable.
    EXPECT_GE(box.width(), MessageBoxMinimumWidth(box.fontMetrics(), box.windowTitle()));
    box.accept();
  });
  boxes.Message(QStringLiteral("Valmis!"));
  WhenOpen<QMessageBox>([&](QMessageBox& box) {
    seen << ButtonTexts(box).join(u',');
    box.button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(ShowMessageBox(
                nullptr, QMessageBox::Warning, QStringLiteral("QOR"), QStringLiteral("?"),
                QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save | QMessageBox::Open | QMessageBox::Close),
            QMessageBox::Cancel);
  EXPECT_EQ(seen, (QStringList{QStringLiteral("Ei,Jah"), QStringLiteral("OK"),
                               QStringLiteral("Ava,Loobu,OK,Salvesta,Sulge")}));
}

// The open-file dialog: its labels, buttons, filters and the file chosen.
TEST_F(StockTexts, OpenFileDialog) {
  QStringList labels, buttons;
  WhenOpen<QFileDialog>([&](QFileDialog& d) {
    for (const QLabel* l : d.findChildren<QLabel*>())
      if (l->isVisible() && !l->text().isEmpty()) labels << l->text().remove(u'&');
    buttons = ButtonTexts(d);
    d.reject();
  });
  QString selected;
  EXPECT_EQ(GetOpenFileName(nullptr, QStringLiteral("Vali fail"), QString(),
                            QStringLiteral("Programmid (*.exe);;Kõik failid (*)"), &selected),
            QString());
  EXPECT_TRUE(labels.contains(QStringLiteral("Otsi kaustast:"))) << labels.join(u'|').toStdString();
  EXPECT_TRUE(labels.contains(QStringLiteral("Faili nimi:"))) << labels.join(u'|').toStdString();
  EXPECT_TRUE(labels.contains(QStringLiteral("Faili tüüp:"))) << labels.join(u'|').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("Ava"))) << buttons.join(u'|').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("Loobu"))) << buttons.join(u'|').toStdString();
  for (const QString& b : buttons) EXPECT_FALSE(b == u"Open" || b == u"Cancel") << b.toStdString();
}

}  // namespace
}  // namespace qor
