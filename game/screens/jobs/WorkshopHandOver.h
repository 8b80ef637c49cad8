#pragma once
// Where an accepted job leaves the garage: the loading screen, then the workshop's repair overview.
void EnterWorkshop();
