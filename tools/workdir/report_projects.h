#pragma once

#include <QString>

// Copies the record report projects delivered with the programs
// (zapisnica.zrp and zapisnicaokr.zrp from the folder `projects`) into
// reporty/ of the working directory `dir`, replacing older copies, each
// durably. Returns how many were written; throws StoreError.
int deliverReportProjects(const QString &dir, const QString &projects);
