#pragma once
namespace content::ui {
// The job list with its offer template, the job details, and the end-of-job screens.
void RegisterJobsLayout();
}  // namespace content::ui
