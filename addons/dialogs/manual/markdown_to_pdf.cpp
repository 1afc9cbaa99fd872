// Build tool: typesets a Markdown file as a PDF.

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <cstdlib>

namespace {

constexpr int kPointSize = 10;
constexpr qreal kSpaceAboveHeading = 16;
constexpr qreal kSpaceBelowHeading = 6;

// Runs after the Markdown has been loaded, because loading replaces all blocks. Level 0 marks a
// block that is no heading.
void spaceHeadings(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() == 0)
            continue;
        format.setTopMargin(kSpaceAboveHeading);
        format.setBottomMargin(kSpaceBelowHeading);
        // Replaces the block's whole format, which is why the loop starts from a copy of the
        // existing one: the heading level and other properties survive.
        QTextCursor(block).setBlockFormat(format);
    }
}

// False when a file cannot be opened or the result cannot be committed. QSaveFile replaces the
// target only in commit(), so an earlier PDF survives a failure.
bool convert(const QString& sourcePath, const QString& targetPath)
{
    QFile source(sourcePath);
    QSaveFile target(targetPath);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;

    QTextDocument document;
    document.setDefaultFont(QFont("Liberation Sans", kPointSize));
    // Pictures are found beside the source.
    document.setMetaInformation(QTextDocument::DocumentUrl,
                                QUrl::fromLocalFile(QFileInfo(sourcePath).absoluteFilePath()).toString());
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    spaceHeadings(document);

    QPdfWriter writer(&target);
    // The title is the text of the first block, so the source should begin with its main heading.
    writer.setTitle(document.begin().text());
    writer.setPageSize(QPageSize(QPageSize::A4));
    document.print(&writer);
    return target.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts and text layout need a QGuiApplication, even though no window is shown.
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    // The program's own name counts as the first argument.
    if (arguments.size() != 3) {
        qCritical("Usage: markdown_to_pdf SOURCE.md TARGET.pdf");
        return EXIT_FAILURE;
    }
    if (!convert(arguments[1], arguments[2])) {
        qCritical("Cannot convert %s to %s", qPrintable(arguments[1]), qPrintable(arguments[2]));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
