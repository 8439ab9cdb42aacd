#include "settings/HelpWindow.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "app/Platform.h"
#include "book/HelpPages.h"
#include "ui/EdgeAnchors.h"
#include "ui/Form.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kBandHeight = 71;

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}
// The topic list. A topic's subtopics are rows of their own beside it, not its
// children, so the view alone would draw no triangle on an expanded topic and take no
// click on it; the list draws and toggles the triangle of every topic itself.
class TopicList : public QTreeWidget {
  public:
    using QTreeWidget::QTreeWidget;

  protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override {
        const QTreeWidgetItem* item = itemFromIndex(index);
        if (!item || item->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator) {
            QTreeWidget::drawBranches(painter, rect, index);
            return;
        }
        QStyleOption option;
        option.initFrom(this);
        option.rect = QRect(rect.right() + 1 - indentation(), rect.top(), indentation(), rect.height());
        option.state |= QStyle::State_Item | QStyle::State_Children;
        if (item->isExpanded()) option.state |= QStyle::State_Open;
        style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, painter, this);
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QModelIndex index = indexAt(event->position().toPoint());
        QTreeWidgetItem* item = itemFromIndex(index);
        if (item && item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator &&
            event->position().x() < visualRect(index).left()) {
            item->setExpanded(!item->isExpanded());
            return;
        }
        QTreeWidget::mousePressEvent(event);
    }
};

// The width the viewer's page needs to show the longest word of any page's title whole
// in the page's heading face, with its margins, frame and scroll bar.
int widestTitleWord(const QTextBrowser* viewer) {
    QStringList titles;
    for (const HelpTopic& topic : helpTopics()) {
        titles.append(topic.title);
        titles.append(topic.subtopics);
    }
    QTextDocument heading;
    heading.setDefaultFont(viewer->font());
    double widest = 0;
    for (const QString& title : std::as_const(titles))
        for (const QString& word : title.split(u' ', Qt::SkipEmptyParts)) {
            heading.setHtml(QStringLiteral("<h2>") + word.toHtmlEscaped() + QStringLiteral("</h2>"));
            widest = std::max(widest, heading.idealWidth());
        }
    return int(std::ceil(widest)) + viewer->verticalScrollBar()->sizeHint().width() +
           2 * viewer->frameWidth();
}
} // namespace

HelpWindow::HelpWindow() {
    // The help pages are a resource of the windows' library.
    static const bool pagesReady = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    Q_UNUSED(pagesReady);
    setObjectName(QStringLiteral("HelpWindow"));
    form::frame(this, 415, 475, QStringLiteral("Kestol Help"), true);
    setMaximumSize(3000, 3000);
    buildForm();
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    Event_Opening();
    form::centreOverFront(this);
}

void HelpWindow::buildForm() {
    QWidget* c = content();
    Canvas1 = form::canvas(c, "Canvas1", QRect(13, 13, 46, 46), LedgerPad());

    EditField1 = new QTextEdit(c);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    EditField1->setGeometry(186, 71, 229, 385);
    EditField1->setReadOnly(true);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditField1->setTabChangesFocus(true);
    form::blackOnWhite(EditField1);

    HTMLViewer1 = new QTextBrowser(c);
    HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
    HTMLViewer1->setGeometry(186, 72, 229, 383);
    // Links are looked at first: only pages of the help folder open here.
    HTMLViewer1->setOpenLinks(false);
    HTMLViewer1->setOpenExternalLinks(false);
    form::blackOnWhite(HTMLViewer1);
    connect(HTMLViewer1, &QTextBrowser::anchorClicked, this, &HelpWindow::linkClicked);

    Label1 = form::label(c, "Label1", QRect(20, 455, 181, 20),
                         QStringLiteral("Waiting for the help server..."), false);

    ListBox1 = new TopicList(c);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(0, 71, 185, 385);
    ListBox1->setColumnCount(1);
    ListBox1->setHeaderHidden(true);
    ListBox1->setRootIsDecorated(true);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setDragEnabled(false);
    ListBox1->setItemsExpandable(true);
    ListBox1->setExpandsOnDoubleClick(true);
    connect(ListBox1, &QTreeWidget::itemExpanded, this, &HelpWindow::ListBox1_RowExpanded);
    connect(ListBox1, &QTreeWidget::itemCollapsed, this, &HelpWindow::ListBox1_RowCollapsed);
    connect(ListBox1, &QTreeWidget::itemSelectionChanged, this, &HelpWindow::ListBox1_SelectionChanged);

    StaticText1 =
        form::label(c, "StaticText1", QRect(67, 25, 200, 22), QStringLiteral("Kestol Help"), false, 18);

    // The title and the waiting label take the height their text needs; the strip under
    // the page area grows with the label, so the list never runs under it.
    StaticText1->resize(StaticText1->width(), std::max(22, StaticText1->fontMetrics().height() + 2));
    const QFontMetrics fm = Label1->fontMetrics();
    const int labelHeight = std::max(20, fm.height() + 2);
    Label1->setGeometry(20, 475 - labelHeight, std::max(181, fm.horizontalAdvance(Label1->text()) + 4),
                        labelHeight);
    const int pageHeight = 475 - 71 - (labelHeight - 1);
    for (QWidget* w : std::initializer_list<QWidget*>{EditField1, ListBox1})
        w->resize(w->width(), pageHeight);
    HTMLViewer1->resize(HTMLViewer1->width(), pageHeight - 2);

    // Every topic and subtopic shows whole: at a large text size the list widens, and the
    // page area and the window with it.
    int widest = 0;
    const QFontMetrics rowMetrics = ListBox1->fontMetrics();
    for (const HelpTopic& topic : helpTopics()) {
        widest = std::max(widest, rowMetrics.horizontalAdvance(topic.title));
        for (const QString& name : topic.subtopics)
            widest = std::max(widest, rowMetrics.horizontalAdvance(subtopicRowText(name)));
    }
    const int needed = widest + ListBox1->indentation() + ListBox1->verticalScrollBar()->sizeHint().width() +
                       2 * ListBox1->frameWidth() + 12;
    const int extra = std::max(0, needed - 185);
    ListBox1->resize(185 + extra, ListBox1->height());
    // A page's lines break between words, and the page area is wide enough for the longest
    // word of a page's title in its heading face at this text size; only a run wider than
    // the page (an example file's figures joined by commas) breaks where it reaches the
    // edge, so the page never scrolls sideways.
    HTMLViewer1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const int pageExtra = std::max(0, widestTitleWord(HTMLViewer1) - 229);
    for (QWidget* w : std::initializer_list<QWidget*>{EditField1, HTMLViewer1})
        w->setGeometry(w->x() + extra, w->y(), w->width() + pageExtra, w->height());
    resize(415 + extra + pageExtra, 475);
    setMinimumSize(400 + extra + pageExtra, 400);

    // The band's picture and title stay put; the page area and (unlike the window's
    // first layout) the topic list follow the window's size, so no row or scroll arrow
    // of the list ever lies below the window's edge.
    auto* anchors = new EdgeAnchors(c, QSize(415 + extra + pageExtra, 475));
    anchors->follow(EditField1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors->follow(HTMLViewer1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors->follow(ListBox1, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
    anchors->follow(Label1, Qt::LeftEdge | Qt::BottomEdge);
    // The label lies below the list: its last pixel row would otherwise cover the list's.
    Label1->raise();
}

void HelpWindow::Event_Opening() {
    for (const HelpTopic& topic : helpTopics()) {
        auto* row = new QTreeWidgetItem(ListBox1, {topic.title});
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    HTMLViewer1->setVisible(false);
    EditField1->setPlainText(helpInstructions());
    // Nothing is loading yet, and the built-in pages never keep anyone waiting: the label
    // shows only while a page is on its way from a help site.
    Label1->setVisible(false);
}

void HelpWindow::paintEvent(QPaintEvent* event) {
    KWindow::paintEvent(event);
    QPainter p(this);
    const QColor band = darkAppearance() ? QColor(95, 103, 103) : QColor(178, 196, 194);
    p.fillRect(QRect(content()->mapTo(this, QPoint(0, 0)), QSize(width(), kBandHeight)), band);
}

QTreeWidgetItem* helpRow(QTreeWidget* list, const QString& text) {
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->text(0) == text) return list->topLevelItem(r);
    return nullptr;
}

void HelpWindow::ListBox1_RowExpanded(QTreeWidgetItem* item) {
    const int topic = helpTopicIndex(item->text(0));
    if (topic < 0) return;
    const int r = ListBox1->indexOfTopLevelItem(item);
    const QStringList& names = helpTopics().at(topic).subtopics;
    // Inserted from the last to the first, each at r + 1, so they stand in table order.
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        ListBox1->insertTopLevelItem(r + 1, new QTreeWidgetItem({subtopicRowText(names.at(i))}));
}

void HelpWindow::ListBox1_RowCollapsed(QTreeWidgetItem* item) {
    const int topic = helpTopicIndex(item->text(0));
    if (topic >= 0) {
        const int r = ListBox1->indexOfTopLevelItem(item);
        for (qsizetype i = 0; i < helpTopics().at(topic).subtopics.size(); ++i)
            delete ListBox1->takeTopLevelItem(r + 1);
    }
    showInstructions();
}

void HelpWindow::showSubtopic(const QString& topic, const QString& subtopic) {
    QTreeWidgetItem* topicRow = helpRow(ListBox1, topic);
    if (!topicRow) return;
    topicRow->setExpanded(true);
    if (QTreeWidgetItem* row = helpRow(ListBox1, subtopicRowText(subtopic))) ListBox1->setCurrentItem(row);
}

void HelpWindow::showInstructions() {
    HTMLViewer1->setVisible(false);
    QFont f = EditField1->font();
    f.setPointSize(11);
    EditField1->setFont(f);
    EditField1->setPlainText(helpInstructions());
}

void HelpWindow::ListBox1_SelectionChanged() {
    if (m_followingLink) return;
    const QList<QTreeWidgetItem*> selected = ListBox1->selectedItems();
    if (selected.isEmpty()) return;
    const QString base = App::instance()->helpBase;
    HTMLViewer1->setVisible(true);
    if (!isHelpBase(base)) {
        // Pages come only from a secure address.
        ++m_request;
        m_page.clear();
        HTMLViewer1->setHtml(
            QStringLiteral("<p><b>The help pages cannot be shown.</b></p><p>The help location "
                           "&ldquo;%1&rdquo; is not a secure web address (https://...).</p>")
                .arg(escaped(base)));
        Label1->setVisible(false);
        return;
    }
    loadPage(helpPageAddress(base, selected.first()->text(0)));
}

void HelpWindow::loadPage(const QUrl& address) {
    m_page = address;
    const int request = ++m_request;
    HTMLViewer1_DocumentBegin();
    if (address.scheme() == u"qrc") {
        // A page that comes with the program is read at once.
        QFile file(u':' + address.path());
        if (file.open(QIODevice::ReadOnly))
            pageArrived(request, file.readAll(), QString());
        else
            pageArrived(request, {}, QStringLiteral("There is no such page among the program's help pages."));
        return;
    }
    Platform::fetchPage(address, this, [this, request](const QByteArray& page, const QString& error) {
        pageArrived(request, page, error);
    });
}

void HelpWindow::pageArrived(int request, const QByteArray& page, const QString& error) {
    // An answer to an earlier request, overtaken by a later selection, is dropped.
    if (request != m_request) return;
    if (error.isEmpty()) {
        HTMLViewer1->document()->setMetaInformation(QTextDocument::DocumentUrl, m_page.toString());
        HTMLViewer1->setHtml(QString::fromUtf8(page));
    } else {
        HTMLViewer1->setHtml(
            QStringLiteral("<p><b>The help page could not be loaded.</b></p><p>%1</p><p>%2</p>")
                .arg(escaped(m_page.toString()), escaped(error)));
    }
    HTMLViewer1_DocumentComplete();
}

void HelpWindow::HTMLViewer1_DocumentBegin() {
    Label1->setVisible(true);
}

void HelpWindow::HTMLViewer1_DocumentComplete() {
    Label1->setVisible(false);
}

void HelpWindow::linkClicked(const QUrl& link) {
    const QUrl target = m_page.resolved(link);
    if (!target.isValid()) return;
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        HTMLViewer1->scrollToAnchor(link.fragment());
        return;
    }
    if (isInHelpFolder(target, App::instance()->helpBase)) {
        loadPage(target);
        selectRowOf(target);
        return;
    }
    const QString scheme = target.scheme();
    if (scheme == u"https" || scheme == u"http" || scheme == u"mailto") App::instance()->openAddress(target);
}

void HelpWindow::selectRowOf(const QUrl& page) {
    const QString base = App::instance()->helpBase;
    const QUrl wanted = page.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments);
    auto shows = [&](const QString& rowText) {
        return helpPageAddress(base, rowText).adjusted(QUrl::NormalizePathSegments) == wanted;
    };
    const QList<QTreeWidgetItem*> selected = ListBox1->selectedItems();
    if (!selected.isEmpty() && shows(selected.first()->text(0))) return;
    // The page is on its way already: nothing the list does now loads a page.
    m_followingLink = true;
    QTreeWidgetItem* row = nullptr;
    for (int r = 0; r < ListBox1->topLevelItemCount() && !row; ++r)
        if (shows(ListBox1->topLevelItem(r)->text(0))) row = ListBox1->topLevelItem(r);
    for (const HelpTopic& topic : helpTopics()) {
        if (row) break;
        for (const QString& name : topic.subtopics) {
            if (!shows(subtopicRowText(name))) continue;
            if (QTreeWidgetItem* topicRow = helpRow(ListBox1, topic.title)) topicRow->setExpanded(true);
            row = helpRow(ListBox1, subtopicRowText(name));
            break;
        }
    }
    if (row) {
        ListBox1->setCurrentItem(row);
        ListBox1->scrollToItem(row);
    } else {
        ListBox1->clearSelection();
    }
    m_followingLink = false;
}

void HelpWindow::menuBarSelected(MainMenuBar& bar) {
    if (QAction* a = bar.item(QStringLiteral("FileClose"))) a->setEnabled(true);
}
