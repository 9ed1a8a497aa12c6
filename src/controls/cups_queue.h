#pragma once
#include <QString>

class QByteArray;

// Sends a PDF to the CUPS queue of that name as one job, straight from
// memory. False when the queue refused the job or its sending failed, with
// CUPS's reason (and what the queue says of itself) in *error.
bool SendToQueue(const QString& queue, const QString& jobName, const QByteArray& pdf,
                 QString* error);
