#pragma once
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "library/CProjectRecordCopy.h"
#include "platform/core/CDbQuery.h"

class CDbConnection;
class CLibraryTable;
class QAction;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The root index of the project library in the library trees.
inline constexpr int ProjectRoot = 1;

// The library tree of the library editor forms: "系统数据", "当前工程数据" and any project file
// opened later, each filled straight from its library table; an item carries only its record's
// ID. Record operations change the table at once and then the items. Root indexes: 0 system,
// 1 project, 2 and up the files opened; a root whose database is closed stays empty and has no
// connection, and operations on it do nothing.
class TMetrailTree : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ImageRoot = 0;
    static constexpr int ImageCategory = 1;
    static constexpr int ImageRecord = 2;
    static constexpr int IdRole = Qt::UserRole;
    static constexpr int ImageRole = Qt::UserRole + 1;
    static int ImageOf(const QTreeWidgetItem* item);

    struct SNodeInfo
    {
        bool IsRecord = false;
        int Root = -1;
        QString Category;
        QString Name;
        int ID = 0;
    };

    explicit TMetrailTree(QWidget* parent = nullptr);
    ~TMetrailTree() override;

    // Set by the owner before LoadTree: the use libraries have no categories.
    bool FlatLibrary = false;
    // Called after every change of selection.
    std::function<void()> OnSelect;

    void LoadTree(CDbConnection* systemLibrary, CDbConnection* project, const QString& kindWord);
    void LoadRoot(CDbConnection* connection, QTreeWidgetItem* root);

    const QString& KindWord() const { return m_kindWord; }
    int GetRootIndex(const QTreeWidgetItem* item) const;
    SNodeInfo GetNodeInfo(const QTreeWidgetItem* item) const;
    // The selected record; IsRecord false when the selection is no record.
    SNodeInfo GetSelectedRecord() const;
    // The caption of a selected category of the project library, else "0".
    QString GetSelectedCategory() const;
    CDbConnection* GetConnection(int rootIndex) const;
    QString GetTableName() const;
    // The record's row of the "_Lib" table (empty when the root has no connection).
    CDbQuery& OpenRecord(int rootIndex, int id);
    void SelectRecordById(int id);
    void SelectRecordByName(const QString& category, const QString& name);
    void UpdateActions(bool enabled);
    // The first item below the item's root, in pre-order, captioned exactly so.
    QTreeWidgetItem* FindInRoot(const QTreeWidgetItem* item, const QString& text) const;
    QTreeWidgetItem* RootItem(int rootIndex) const;
    // Selects the item, or the first record of the tree when it is null, as a click would (the
    // form shows it); after a reload nothing stays selected while a record's values are shown.
    void SelectRecordOrFirst(QTreeWidgetItem* item);
    // "<name> [副本n]" with the first n no item of the item's root is captioned with.
    QString FreeCopyName(const QTreeWidgetItem* item, const QString& name) const;
    // The records another program (a second copy of this one) added to a root's table since the
    // root was filled come in as items in their places; the items there and the selection stay. Run
    // at each look at the tree: whenever its window becomes active.
    void TakeRecordsAddedElsewhere();

    // Record operations: the project library (root 1) is the one they change.
    bool IsRecordInUse(int id);
    // Deletes the project record (category "0") or the project's category asked about, with the
    // selected item. Told as done ("成功删除"), it stands however the editor holding the tree closes,
    // as the question says, and keeps none of the editor's other edits; the tree's Delete and an
    // editor's 删除 both take this road. False where nothing was deleted.
    bool DeleteSelected(int id, const QString& category);
    bool RenameRecord(const QString& newName, const QString& oldName, int id);
    bool RenameCategory(const QString& newCategory, const QString& oldCategory, int id);
    int AddRecord(const QString& name, const QString& category);
    // A record item for a row its owner has just inserted, the last child of the root (of a
    // flat library) without selecting it; null when there is no such root.
    QTreeWidgetItem* AddRecordItem(int rootIndex, const QString& caption, int id);
    int CloneRecord(int sourceRoot, int sourceId, int targetRoot, const QString& category, const QString& name);
    // Copies a record of another root into the target (the project) and answers the target's ID: a
    // new row, or where the target has a record of that name and category, that record or a copy
    // beside it as CProjectRecordCopy decides (an appended record is selected); copiedName, when
    // given, takes the name of the record answered. 0 when nothing was copied (a statement failed,
    // told, or the user closed the question), -1 for a source in the project.
    int CopyRecord(int sourceRoot, int sourceId, int targetRoot, QString* copiedName = nullptr);
    void OverwriteRecord(int sourceRoot, int sourceId, int targetRoot, int targetId);
    void OverwriteFields(int sourceRoot, int sourceId, int targetRoot, int targetId);

    void Action_CopyExecute();
    void Action_PastExecute();
    void Action_ReNameExecute();
    void Action_cloneExecute();
    void Action_DelExecute();
    void Action_NewConExecute();

    QTreeWidget* TreeView1;
    QToolBar* ToolBar1;
    QMenu* PopupMenu1;
    QAction* Action_Copy;
    QAction* Action_Past;
    QAction* Action_ReName;
    QAction* Action_clone;
    QAction* Action_Del;
    QAction* Action_NewCon;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    void TreeView1Change();
    CLibraryTable Table() const;
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& caption, int image, int id = 0);
    QTreeWidgetItem* CategoryItem(QTreeWidgetItem* root, const QString& category, bool create);
    // An item for each record of the table in the database, but those of the IDs shown, in its
    // place below the root; false, after saying why, when the table cannot be read.
    bool AddRecordItems(CDbConnection& connection, QTreeWidgetItem* root, const QSet<int>& shown);
    void SelectItem(QTreeWidgetItem* item);
    // Runs a record operation; a database failure is shown and answers false.
    bool Guarded(const std::function<void()>& work);
    // Whether a record of the source may be read to go into the target: from another file (the
    // system data), what waits to be written to it, here or in another running copy of the program,
    // lands first, or the user gives the copy up, told what waits (CWaitingWritesFirst).
    bool SourceLanded(const CDbConnection& source, const CDbConnection& target);
    // How a record of another library meets the project's record of its name: the project's kept
    // where the two are alike, else as the user answers CProjectRecordCopy's question.
    CProjectRecordCopy::EChoice MeetProjectRecord(const CDbConnection& source, int sourceId,
                                                  const CDbConnection& project, int projectId, const QString& name);
    static void ClearNameLists();

    std::vector<CDbConnection*> m_connections; // by root index; null for a closed database
    // By root index, the database's data version as the root was last read: another program's
    // commit changes it, this program's own writes through the connection do not.
    std::vector<qint64> m_versions;
    std::vector<std::unique_ptr<CDbConnection>> m_ownConnections;
    SNodeInfo m_copied; // the record marked by Action_Copy
    bool m_hasCopied = false;
    QString m_kindWord;
    CDbQuery m_query1;
};
