#pragma once
// What poppler's tools read from a printed PDF: the text, the fonts, the word boxes.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

// Readable QStrings in the failure reports of these suites.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace testing_support {

inline QString runTool(const QString &program, const QStringList &arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(120000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The text as pdftotext lays it out ("-layout" or "-raw"); pages end with a form feed.
inline QString pdfText(const QString &pdf, const QString &mode = QStringLiteral("-layout")) {
  return runTool(QStringLiteral("pdftotext"), {mode, pdf, QStringLiteral("-")});
}

// The non-empty lines, without the blanks at their ends.
inline QStringList pdfLines(const QString &pdf, const QString &mode = QStringLiteral("-layout")) {
  QStringList lines;
  for (const QString &line : pdfText(pdf, mode).split(QRegularExpression(QStringLiteral("[\n\f]"))))
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  return lines;
}

inline int pdfPages(const QString &pdf) { return int(pdfText(pdf).count(QLatin1Char('\f'))); }

// The embedded fonts by their names without the subset tag.
inline QStringList embeddedFonts(const QString &pdf) {
  QStringList fonts;
  const QStringList lines = runTool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'));
  for (const QString &line : lines.mid(2)) {
    QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (columns.size() < 5) continue;
    QString name = columns[0].section(QLatin1Char('+'), -1);
    // The columns after the type are: encoding, emb, sub, uni, object, id.
    if (columns[columns.size() - 5] == QStringLiteral("yes")) fonts << name;
  }
  return fonts;
}

struct WordBox {
  double xMin, yMin, xMax, yMax;
  QString text;
};

inline std::vector<WordBox> wordBoxes(const QString &pdf) {
  std::vector<WordBox> words;
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  for (auto it = word.globalMatch(html); it.hasNext();) {
    auto m = it.next();
    words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble(), m.captured(5)});
  }
  return words;
}

}  // namespace testing_support
