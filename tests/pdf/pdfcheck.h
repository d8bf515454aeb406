#pragma once
// A small structure checker of the files the writer makes: header, cross-reference offsets
// pointing at their "n 0 obj" lines, object numbers without gaps, trailer /Size, and every
// stream's /Length matching the bytes before "endstream". Plus readers of single objects.
#include <QByteArray>
#include <QString>

namespace vix::pdf::test {

// Empty when the file is sound, else what is wrong.
QString CheckStructure(const QByteArray& pdf);
// The text of object n from its "n 0 obj" line to "endobj" (the frame included).
QByteArray ObjectText(const QByteArray& pdf, int number);
// The decompressed data of stream object n (Flate or plain).
QByteArray StreamData(const QByteArray& pdf, int number);
// The number of the first object whose text contains the marker; 0 when none.
int FindObject(const QByteArray& pdf, const QByteArray& marker);
// Runs a program with arguments; answers its exit code (-1 when it cannot start) and output.
int RunTool(const QString& program, const QStringList& args, QByteArray* output);
bool HaveTool(const QString& program);

}  // namespace vix::pdf::test
