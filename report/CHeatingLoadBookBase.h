#pragma once
#include <QStringList>

#include <functional>
#include <memory>

class CCalculate_Manager;
class CQORReport;

// The heating-load calculation book as the calculation book's entry reaches it: the program's own
// book (CHLDReport) unless a test installs another maker.
class CHeatingLoadBookBase
{
public:
    using Factory = std::function<std::unique_ptr<CHeatingLoadBookBase>()>;

    virtual ~CHeatingLoadBookBase() = default;

    // Fills the book for the manager's calculation and previews it; returns the report it filled,
    // owned by the book, or null when its template is missing (named in one message).
    virtual CQORReport* BuildReport(CCalculate_Manager& manager) = 0;
    // Why the book built is not whole (a room's calculation failed, the run was stopped), each in
    // a sentence its head prints too; empty for a whole book.
    virtual QStringList IncompleteReasons() const { return {}; }

    // Replaces the maker of the heating-load book; empty restores the program's own.
    static void SetFactory(Factory factory) { Maker() = std::move(factory); }
    // A new book from the installed maker, else the program's own.
    static std::unique_ptr<CHeatingLoadBookBase> Create();

private:
    static Factory& Maker()
    {
        static Factory factory;
        return factory;
    }
};
