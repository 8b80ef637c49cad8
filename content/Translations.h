#pragma once
// The packaged translation tables (content/data/translations/<language>.json), registered as data
// resources "Translations/<language>" for the translations manager.
namespace content {

void RegisterTranslations();

}  // namespace content
