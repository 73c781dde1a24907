/*
 * Shows one page of a stack at a time under checkable buttons laid out in a grid of rows. One
 * index ties the parts together: a page's place in the stack is also its button's id in the group
 * and its place in m_hidden. A click and SetCurrentIndex both switch the stack and emit
 * CurrentChanged, while adding, hiding or showing a page lays the whole grid out again.
 */
#include "bulk/TPageTabs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

TPageTabs::TPageTabs(int tabsPerRow, QWidget* parent)
    : QWidget(parent), m_tabsPerRow(tabsPerRow), m_tabs(new QGridLayout), m_group(new QButtonGroup(this)),
      m_stack(new QStackedWidget(this))
{
    m_tabs->setSpacing(1);
    m_stack->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(m_tabs);
    layout->addWidget(m_stack, 1);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int index) {
        // The tab already current can be clicked again, and that must not be announced as a
        // change.
        if (index == m_stack->currentIndex())
            return;
        m_stack->setCurrentIndex(index);
        emit CurrentChanged(index);
    });
}

int TPageTabs::AddPage(QWidget* page, const QString& caption)
{
    const int index = m_stack->addWidget(page);
    auto* tab = new QToolButton(this);
    tab->setText(caption.trimmed());
    tab->setCheckable(true);
    tab->setAutoRaise(false);
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tab->setChecked(index == 0);
    m_group->addButton(tab, index);
    // Goes in before PlaceTabs, which reads m_hidden for every page the stack now counts.
    m_hidden << false;
    PlaceTabs();
    return index;
}

void TPageTabs::PlaceTabs()
{
    int place = 0;
    for (int index = 0; index < Count(); ++index) {
        QAbstractButton* tab = m_group->button(index);
        m_tabs->removeWidget(tab);
        tab->setVisible(!m_hidden[index]);
        if (m_hidden[index])
            continue;
        // Only shown tabs use up a place: with four per row, the fifth shown tab has place 4 and
        // lands in row 1, column 0.
        m_tabs->addWidget(tab, place / m_tabsPerRow, place % m_tabsPerRow);
        ++place;
    }
}

void TPageTabs::SetPageVisible(int index, bool visible)
{
    if (index < 0 || index >= Count() || IsPageVisible(index) == visible)
        return;
    m_hidden[index] = !visible;
    PlaceTabs();
    // When no page is left to show, the loop finds none and the hidden page stays current.
    if (!visible && index == CurrentIndex())
        for (int shown = 0; shown < Count(); ++shown)
            if (IsPageVisible(shown)) {
                SetCurrentIndex(shown);
                break;
            }
}

bool TPageTabs::IsPageVisible(int index) const
{
    return index >= 0 && index < Count() && !m_hidden[index];
}

int TPageTabs::Count() const
{
    return m_stack->count();
}

QWidget* TPageTabs::Page(int index) const
{
    return m_stack->widget(index);
}

int TPageTabs::CurrentIndex() const
{
    return m_stack->currentIndex();
}

void TPageTabs::SetCurrentIndex(int index)
{
    if (index < 0 || index >= Count() || index == CurrentIndex())
        return;
    // Checking the button from code raises no idClicked, so the stack and the signal are handled
    // here.
    m_group->button(index)->setChecked(true);
    m_stack->setCurrentIndex(index);
    emit CurrentChanged(index);
}
