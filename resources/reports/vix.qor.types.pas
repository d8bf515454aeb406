unit vix.qor.types;

// Worked minutes by hour kind, as the built-in reports add them up.

interface

uses QOR.Query;

type
  TTootunnid = class
  private
    FLiigid: array of TBOTootundideLiik;
    FMinutid: array of Integer;
    function GetKokku: Integer;
    function GetLiike: Integer;
    function GetLiik(i: Integer): TBOTootundideLiik;
    function GetMinuteid(i: Integer): Integer;
    function GetLiigiMinuteid(Kind: TBOTootundideLiik): Integer;
  public
    // One entry of Minutes for Kind when a kind is given; negative minutes are refused.
    constructor Create(Minutes: Integer = 0; Kind: TBOTootundideLiik = nil);
    // Adds the other's minutes kind by kind; kinds not held yet are appended.
    procedure AddTootunnid(Other: TTootunnid);
    class operator += TTootunnid uses AddTootunnid;
    property Kokku: Integer read GetKokku;
    property Liike: Integer read GetLiike;
    property Liik[i: Integer]: TBOTootundideLiik read GetLiik;
    property Minuteid[i: Integer]: Integer read GetMinuteid;
    property LiigiMinuteid[Kind: TBOTootundideLiik]: Integer read GetLiigiMinuteid;
  end;

implementation

constructor TTootunnid.Create(Minutes: Integer = 0; Kind: TBOTootundideLiik = nil);
begin
  if Minutes < 0 then
    raise Exception.Create('Tunnid ei saa olla negatiivsed');
  if Kind <> nil then begin
    SetLength(FLiigid, 1);
    SetLength(FMinutid, 1);
    FLiigid[0] := Kind;
    FMinutid[0] := Minutes;
  end;
end;

function TTootunnid.GetKokku: Integer;
begin
  Result := 0;
  for var k := 0 to High(FMinutid) do
    Result := Result + FMinutid[k];
end;

function TTootunnid.GetLiike: Integer;
begin
  Result := Length(FLiigid);
end;

function TTootunnid.GetLiik(i: Integer): TBOTootundideLiik;
begin
  Result := FLiigid[i];
end;

function TTootunnid.GetMinuteid(i: Integer): Integer;
begin
  Result := FMinutid[i];
end;

function TTootunnid.GetLiigiMinuteid(Kind: TBOTootundideLiik): Integer;
begin
  Result := 0;
  for var k := 0 to High(FLiigid) do
    if FLiigid[k] = Kind then
      Exit(FMinutid[k]);
end;

procedure TTootunnid.AddTootunnid(Other: TTootunnid);
begin
  if Other = nil then
    Exit;
  for var k := 0 to Other.Liike - 1 do begin
    var found := False;
    for var j := 0 to High(FLiigid) do
      if FLiigid[j] = Other.Liik[k] then begin
        FMinutid[j] := FMinutid[j] + Other.Minuteid[k];
        found := True;
        Break;
      end;
    if not found then begin
      var n := Length(FLiigid);
      SetLength(FLiigid, n + 1);
      SetLength(FMinutid, n + 1);
      FLiigid[n] := Other.Liik[k];
      FMinutid[n] := Other.Minuteid[k];
    end;
  end;
end;

end.
