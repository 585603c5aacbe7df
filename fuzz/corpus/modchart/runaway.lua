t = {}
function update() while true do t[#t + 1] = string.rep('x', 100) end end
function stepHit() local s = {} s.self = s return s end
