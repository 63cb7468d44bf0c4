#pragma once
// What a PDF document says, as pdftotext (poppler-utils, which ./test.sh installs) reads it: so
// that a test finds the headline, the names and the figures on the pages rather than trusting the
// bytes to be a document.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

namespace test_support {

/// Whether pdftotext is on the PATH (it is not under wine).
inline bool pdf_reader_found() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

/// The text of `pdf`, its pages' lines laid out as on the page (pdftotext -layout), pages
/// separated by form feeds, ligatures as their letters; `ok` false (and the text why) when it could not be
/// read.
inline QString pdf_text(const QByteArray& pdf, bool& ok) {
    ok = false;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("document.pdf"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        return QStringLiteral("the PDF could not be written to a scratch file");
    }
    file.close();
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                               QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(reader.readAllStandardError());
    ok = true;
    // Ligatures ("ﬀ" in "off") as their letters, so that a test finds the words it wrote.
    return QString::fromUtf8(reader.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

}  // namespace test_support

/// Puts the text of `pdf` into the QString `text`, skipping the test where no pdftotext is found
/// on Windows and failing it elsewhere.
#define PDF_TEXT(text, pdf)                                                   \
    do {                                                                      \
        if (!test_support::pdf_reader_found()) {                              \
            if (QSysInfo::productType() == QLatin1String("windows"))          \
                QSKIP("no pdftotext to read the PDF with");                   \
            QFAIL("pdftotext is missing (./test.sh installs poppler-utils)"); \
        }                                                                     \
        bool read_ok = false;                                                 \
        text = test_support::pdf_text(pdf, read_ok);                          \
        QVERIFY2(read_ok, qPrintable(text));                                  \
    } while (false)
