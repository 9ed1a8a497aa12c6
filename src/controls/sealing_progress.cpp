/*
 * Registers a callback that turns progress reports from the sealing work into one
 * application-modal dialog, created on demand and dropped when done reaches total.
 */
#include "controls/sealing_progress.h"

#include "privacy/sealing_conversion.h"

#include <QPointer>
#include <QProgressDialog>

void InstallSealingProgress()
{
    SetSealingProgress([](SealingWork work, int done, int total) {
        // Becomes null once the dialog is deleted, so a later run builds a new one with its own
        // wording.
        static QPointer<QProgressDialog> dialog;
        if (!dialog) {
            // The null button text leaves out Cancel.
            dialog = new QProgressDialog(
                work == SealingWork::NewKey
                    ? QStringLiteral("Sealing your Journal with your new Password...")
                    : QStringLiteral("Sealing your Journal with your Password (only this once)..."),
                QString(), 0, total);
            dialog->setObjectName(QStringLiteral("SealingProgress"));
            dialog->setWindowTitle(QStringLiteral("Daybrook"));
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->setMinimumDuration(500);
        }
        dialog->setMaximum(total);
        // With a modal dialog this also processes pending events, so it repaints during the work.
        dialog->setValue(done);
        if (done >= total)
            dialog->deleteLater();
    });
}
