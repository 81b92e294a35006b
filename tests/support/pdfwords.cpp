/*
 * Runs poppler's command-line tools on a PDF and parses their text output. run() hands back a
 * tool's standard output, or an empty string when the tool does not finish within PatienceMs,
 * crashes or exits non-zero, so each reader below turns a missing or failing tool into an empty
 * result rather than an error. pdfWords and pdfPageSize each run pdftotext once over the first
 * page's -bbox HTML, while pdfFontNames and pdfTitle parse the plain tables of pdffonts and
 * pdfinfo.
 */
#include "support/pdfwords.h"

#include "support/desktopwait.h"

#include <QProcess>
#include <QRegularExpression>

namespace tmtest
{

namespace
{

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(tmtest::PatienceMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString unescaped(QString text)
{
    // The entities for angle brackets and quotes are undone before &amp;, so a text "&amp;lt;"
    // ends as "&lt;" and not as "<".
    text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"));
    return text.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

QString firstPageBoxes(const QString &path)
{
    // Pages 1 to 1 only, written to standard output ("-") instead of a file.
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                QStringLiteral("1"), path, QStringLiteral("-")});
}

} // namespace

QList<PdfWord> pdfWords(const QString &path)
{
    const QString html = firstPageBoxes(path);
    // Each word element's four coordinates and its text; [^<]* stops at the closing tag, and the
    // entities left in the text are undone by unescaped().
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({unescaped(m.captured(5)), QRectF(topLeft, bottomRight)});
    }
    return words;
}

QSizeF pdfPageSize(const QString &path)
{
    static const QRegularExpression page(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    const auto m = page.match(firstPageBoxes(path));
    // Without a match, as when pdftotext failed, an empty, invalid QSizeF.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QStringList pdfFontNames(const QString &path)
{
    QStringList names;
    const QStringList lines = run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'));
    // Two heading lines, then one font a line, its name first.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // The first run of non-space characters; SectionSkipEmpty skips leading spaces, and blank
        // lines, such as the one after the final newline, give an empty name and are dropped.
        const QString name = lines[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString pdfTitle(const QString &path)
{
    const QStringList lines = run(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // The value follows the six characters of "Title:" and the padding spaces that trimmed()
        // removes.
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    }
    return QString();
}

} // namespace tmtest
