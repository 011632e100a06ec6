#pragma once

class Interface;

// The Viz workaround: keys the scale track of every Cardels node of the
// scene at the start and at the end of the animation range where it has no
// key yet, so that the node's transform counts as animated over the range.
// The keys hold the scale the track already has there, so nothing changes
// size. Treats the nodes that hold a Cardels object directly (not below a
// modifier stack) and have the keyframe scale controller; answers how many
// were treated and shows that count on the status line.
int ApplyVizWorkaround(Interface* ip);
