/*
 * Runs pdftotext with -bbox on a PDF and scans its markup for page tags and word elements, turning
 * each word into a PdfWord tagged with the page it follows.
 */
#pragma once

// The words of a PDF with their boxes, as pdftotext finds them.

#include "tests/support/timebound.h"

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

struct PdfWord {
    int page;
    QString text;
    double xMin, yMin, xMax, yMax; // points from the top-left of the sheet
};

inline QList<PdfWord> pdfWords(const QString &pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A tool that cannot start, overruns the bound or exits nonzero gives an empty list.
    if (!tool.waitForFinished(testsupport::boundMs(30000)) || tool.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());

    QList<PdfWord> words;
    // Counts the page tags seen so far, so words on the first page get 1.
    int page = 0;
    static const QRegularExpression token(
        QStringLiteral(R"re(<page\b|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.append({page, m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}
