#pragma once

#include <QString>
#include <Qt>
#include <optional>

class QMimeData;
class QWidget;

// Drag payloads: tab-joined texts handed from a drag source to a drop target inside the
// program ("fromDescriptions", name, account; a bill ending in "from unpaids"; ...).
// They travel in the drag's own data under a private type, marked with a token of this
// process, so a drop from another program or another copy of this one is never taken
// for one of ours. App::aDropItem holds the payload only while the drag runs.
inline constexpr char DragPayloadMime[] = "application/x-kestol-drag";

// Drag data carrying the payload; the caller (a QDrag) takes ownership.
QMimeData* makeDragData(const QString& payload);

// Starts a drag of the payload from `source` and returns when it ends; App::aDropItem
// holds the payload for the drag's duration and is emptied when it ends, whatever the
// outcome.
Qt::DropAction startPayloadDrag(QWidget* source, const QString& payload,
                                Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction);

// True when the data carries a payload of this process.
bool hasDragPayload(const QMimeData* data);

// The payload of a drop. Empties App::aDropItem in every case, so no earlier hand-over
// can act later. Nothing for data that is not a payload of this process (plain text,
// files, another program's drag).
std::optional<QString> takeDropPayload(const QMimeData* data);
