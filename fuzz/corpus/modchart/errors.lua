function start() error(setmetatable({}, {__tostring = function() return "odd" end})) end
return 1, 2, 3
