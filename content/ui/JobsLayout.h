#pragma once
// The job list with its offer template, the job details, and the end-of-job screens.
namespace content::ui {
void RegisterJobsLayout();
}  // namespace content::ui
