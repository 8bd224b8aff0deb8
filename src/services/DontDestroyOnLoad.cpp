#include "services/DontDestroyOnLoad.h"


ENGINE_CLASS_TABLE(DontDestroyOnLoad, (void)b)

void DontDestroyOnLoad::onCreate() {}
