#include "enemies/CreateAIplayer.h"

ENGINE_CLASS_TABLE(CreateAIplayer, b.field("AIplayerIndexvalue", &CreateAIplayer::AIplayerIndexvalue)
                                       .field("Healthvalue", &CreateAIplayer::Healthvalue)
                                       .field("Patrolingnode", &CreateAIplayer::Patrolingnode)
                                       .field("LineOfSight", &CreateAIplayer::LineOfSight)
                                       .field("Currentplayertype", &CreateAIplayer::Currentplayertype)
                                       .field("_Currentplayerteamtype", &CreateAIplayer::_Currentplayerteamtype)
                                       .field("obj", &CreateAIplayer::obj))

void CreateAIplayer::onCreate() {}
