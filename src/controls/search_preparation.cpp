/*
 * Registers a callback that keeps one modal box for a run of the work and lets it go when done
 * reaches total. The null button text leaves the box without Cancel.
 */
#include "controls/search_preparation.h"

#include "store/search_index.h"

#include <QPointer>
#include <QProgressDialog>

void InstallSearchPreparationProgress()
{
    SetSearchPreparationProgress([](int done, int total) {
        static QPointer<QProgressDialog> dialog;
        if (!dialog) {
            dialog = new QProgressDialog(
                QStringLiteral("Preparing your Journal for Searching (only this once)..."),
                QString(), 0, total);
            dialog->setObjectName(QStringLiteral("SearchPreparation"));
            dialog->setWindowTitle(QStringLiteral("Daybrook"));
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->setMinimumDuration(500);
        }
        dialog->setMaximum(total);
        // On a modal box this also handles waiting events, which keeps it painted during the work.
        dialog->setValue(done);
        if (done >= total)
            dialog->deleteLater();
    });
}
