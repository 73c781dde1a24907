#pragma once
#include "tests/app/TestApplication.h"
#include "tests/model/ProjectTreeFixture.h"

// The blank project with its tree store and the application object the pages need.
class PageFixture : public ProjectTreeFixture
{
protected:
    PageFixture() { EnsureTestApplication(); }
    void Exec(const QString& sql) { m_project.ExecSQL(CSQLStatement(sql)); }
};
