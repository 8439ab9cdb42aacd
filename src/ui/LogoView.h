#pragma once

#include <QImage>
#include <QLabel>

// The picture of a file named in a book (a logo): only a regular file that reads as a
// picture; anything else is no picture (a null image).
QImage readPictureFile(const QString& path);

// Shows the picture of a file in `label`, scaled to fit; false, showing nothing new,
// when the path is no regular file or does not read as a picture.
bool showPictureFile(QLabel* label, const QString& path);

// The company logo of a form; a picture file dropped on it is offered as the book's
// logo, picture data dropped on it only shows.
class LogoView : public QLabel {
    Q_OBJECT
  public:
    explicit LogoView(QWidget* parent = nullptr);
    // Shows the picture of a file; false, showing nothing new, when it is no picture.
    bool showFile(const QString& path) { return showPictureFile(this, path); }

  Q_SIGNALS:
    void fileDropped(const QString& path);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
