/*
 * Builds a form's tabs from its page tables, runs the dialog modally and disposes of it
 * afterwards; its dealings with the core go out as signals.
 */
#include "addons/detail_dialogs/framework/detail_dialog.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTabWidget>

DetailDialog::DetailDialog(const QMetaObject& form, const QString& caption, QSize size,
                           const std::vector<detail::Page>& pages)
    : m_tabs(new QTabWidget(this))
{
    setObjectName(form.className());
    setWindowTitle(form.tr(qUtf8Printable(caption), nullptr));
    setFixedSize(size);
    setPalette(theme::palette());
    setAutoFillBackground(true);

    m_tabs->setObjectName("tabWidget2");
    m_tabs->setDocumentMode(true);
    m_tabs->resize(size);
    for (const detail::Page& page : pages) {
        auto* widget = new QWidget;
        widget->setObjectName(page.name);
        m_tabs->addTab(widget, form.tr(qUtf8Printable(page.title), nullptr));
        const auto namedRows = detail::buildPage(*widget, page, form.className());
        m_namedRows.insert(m_namedRows.end(), namedRows.begin(), namedRows.end());
    }
}

QList<QWidget*> DetailDialog::pages() const
{
    QList<QWidget*> result;
    for (int i = 0; i < m_tabs->count(); ++i)
        result << m_tabs->widget(i);
    return result;
}

void DetailDialog::execute()
{
    // exec() runs an event loop in which the dialog may be destroyed. The guarded pointer is then
    // null, and the deletion is skipped. Without a core the dialog is not shown but still deleted,
    // so it has to be created with new.
    const QPointer<DetailDialog> self(this);
    if (memAPI())
        exec();
    if (self)
        deleteLater();
}

void DetailDialog::connectMemAPI()
{
    emit signalInitialise();
    emit signalUpdateTabs();
}

// QDialog would reject the dialog; there is nothing to reject, since every change is made at once.
void DetailDialog::closeEvent(QCloseEvent* event)
{
    // An accepted close hides the dialog, and hiding it ends the loop of exec().
    event->accept();
}
